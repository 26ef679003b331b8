#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Vellox::Extensions {

// A 4 x 4 matrix from a quaternion as the framework builds it: the rotation's terms with a row and a
// column of ones; the quaternion is not normalised first.
class Quatertion_Matrix {
public:
    static glm::mat4 ToMatrix(const glm::quat& q);
};

} // namespace Vellox::Extensions
