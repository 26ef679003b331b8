// Labels filled from templates.
#include "engine/ui/Text.h"
#include "game/presentation/Text.h"
#include "Stage.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// One row of the fill test. A row gives either numbers or words; with both empty it goes through
// the numbers with an empty span, and the template must be shown unchanged.
struct FillCase {
    const char* name;
    const char* pattern;
    std::vector<int> numbers;
    std::vector<std::string> words;
    const char* expected;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class Fill : public Stage, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, ReplacesThePlaceholdersOfTheTemplate)
{
    const FillCase& c = GetParam();
    auto& text = Make<Vellox::Entities::Text>("Label", true);
    // The interface text is added after the entity, so the entity must find it even though it was
    // absent when the entity was created.
    auto& label = text.Object().AddComponent<Engine::Text>();
    text.SetText(c.pattern);
    // The words decide the overload: a row with any words ignores its numbers.
    if (c.words.empty())
        text.SetData(std::span<const int>(c.numbers));
    else
        text.SetData(std::span<const std::string>(c.words));
    EXPECT_EQ(label.GetText(), c.expected);
    EXPECT_EQ(text.GetText(), c.expected);
    // Filling must leave the template as it was, otherwise a later fill would find no
    // placeholders.
    EXPECT_EQ(text.parameter, c.pattern);
}

// Two rows guard the replacing itself. With eleven values, {10}{1} gives 10 followed by 1, so a
// two-digit index must be read whole. A value that is itself {0} must be inserted as it stands and
// not be replaced again.
INSTANTIATE_TEST_SUITE_P(Text, Fill,
                         ::testing::Values(FillCase{"NoValuesShowTheTemplate", "LEVEL {0}", {}, {}, "LEVEL {0}"},
                                           FillCase{"OnePlaceholder", "LEVEL {0}", {12}, {}, "LEVEL 12"},
                                           FillCase{"EveryOccurrence", "{0}/{0}", {3}, {}, "3/3"},
                                           FillCase{"APlaceholderWithoutAValueStays", "{0} {1} {2}", {1, 2}, {}, "1 2 {2}"},
                                           FillCase{"NegativeNumbers", "{0}", {-40}, {}, "-40"},
                                           FillCase{
                                               "TenOrMoreValues", "{10}{1}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, "101"},
                                           FillCase{"Words", "{0}{1}", {}, {"2", "nd"}, "2nd"},
                                           FillCase{"AValueHoldingItsOwnPlaceholder", "{0}!", {}, {"{0}"}, "{0}!"}),
                         [](const auto& info) { return std::string(info.param.name); });

class Labels : public Stage {};

TEST_F(Labels, TheTemplateCanBeFilledAgain)
{
    auto& text = Make<Vellox::Entities::Text>("Label", true);
    auto& label = text.Object().AddComponent<Engine::Text>();
    text.SetText("{0}%");
    text.SetData({30});
    // Starts again from the stored template. Had the first fill overwritten it with 30%, there
    // would be no placeholder left for the 60.
    text.SetData({60});
    EXPECT_EQ(label.GetText(), "60%");
}

TEST_F(Labels, ALabelTakesItsOwnTextAsTheTemplate)
{
    Engine::SceneObject& object = runtime.GetScene().CreateObject("Position");
    // Keeps the object inactive while it is put together, so the entity first wakes in
    // SetActive(true), when the interface text already holds its content and can be taken as the
    // template.
    object.SetActive(false);
    object.AddComponent<Engine::Text>().SetText("{0}");
    auto& text = object.AddComponent<Vellox::Entities::Text>();
    object.SetActive(true);
    EXPECT_EQ(text.parameter, "{0}");
    text.SetData({2});
    EXPECT_EQ(text.GetValue(), "2");
}

TEST_F(Labels, WithoutAnInterfaceTextTheValueIsEmpty)
{
    // No interface text is attached, so there is nowhere to write the result: the value stays
    // empty and nothing fails, yet the template is still remembered.
    auto& text = Make<Vellox::Entities::Text>("Bare");
    text.SetText("LEVEL {0}");
    text.SetData({1});
    EXPECT_EQ(text.GetValue(), "");
    EXPECT_EQ(text.parameter, "LEVEL {0}");
}

} // namespace
