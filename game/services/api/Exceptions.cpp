/*
 * Packs an error's condition and stack trace with the build id into an API request, returning its
 * task so the caller can follow the outcome.
 */
#include "game/services/api/Exceptions.h"

#include "game/services/Build.h"
#include "game/services/api/Api.h"

#include <exception>
#include <string>

namespace Vellox::Api {

Task Exceptions::Create(std::string_view condition, std::string_view stackTrace)
{
    int id = 0;
    try {
        id = Build::GetInfo().id;
    } catch (const std::exception&) {
        // A build without build information still reports, as build 0.
    }
    Parameters parameters;
    parameters.Add("build", std::to_string(id));
    parameters.Add("condition", condition);
    parameters.Add("trace", stackTrace);
    // The common parameters are appended after these three.
    return Api::Create("exceptions.create", Api::SetParameters(std::move(parameters)));
}

} // namespace Vellox::Api
