#pragma once
#include "game/presentation/Node.h"

#include <span>
#include <string>
#include <string_view>

namespace Vellox::Entities {

// A label filled from a template: SetData replaces "{0}", "{1}", … in `parameter` by the values
// and shows the result; the template itself stays, so it can be filled again.
class Text : public Node {
public:
    // The template last set; a label whose template has not been set takes its own text as one.
    std::string parameter;

    void Fields(Engine::FieldVisitor& visitor) override;

    // Writes the interface text of the object (nothing when it has none).
    virtual void SetValue(std::string_view value);
    // "" when the object has no interface text.
    virtual std::string GetValue();
    // Stores the template and shows it.
    virtual void SetText(std::string_view value);
    virtual std::string GetText();

    void SetData(std::span<const int> parameters);
    void SetData(std::span<const std::string> parameters);
    void SetData(std::initializer_list<int> parameters)
    {
        SetData(std::span<const int>(parameters.begin(), parameters.size()));
    }
    void SetData(std::initializer_list<std::string> parameters)
    {
        SetData(std::span<const std::string>(parameters.begin(), parameters.size()));
    }

    void Awake() override;

private:
    template <class Format> void Fill(std::size_t count, Format&& format);

    std::string filled_;
    std::string number_;
};

} // namespace Vellox::Entities
