/*
 * An abstract interface tied to one controller, which the constructor takes by reference and keeps
 * as a plain pointer. The generator does not own the controller, which must outlive every use of
 * it here.
 */
#pragma once
#include <typeindex>

namespace Vellox::Application::Generation {

class Controller;

// Produces the elements of one block for its controller.
class BaseGenerator {
public:
    explicit BaseGenerator(Controller& owner) : controller(&owner) {}
    virtual ~BaseGenerator() = default;
    BaseGenerator(const BaseGenerator&) = delete;
    BaseGenerator& operator=(const BaseGenerator&) = delete;

    virtual void Generate() = 0;
    virtual void ClearPassedElements() = 0;
    virtual void Reset() = 0;
    virtual int GetBlockIterationsCount() = 0;
    virtual std::type_index GetInterationElementType(int index) = 0;

    Controller& GetController() const { return *controller; }

protected:
    // Not null after construction, since it comes from a reference.
    Controller* controller;
};

} // namespace Vellox::Application::Generation
