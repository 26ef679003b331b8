/*
 * Finds a game controller with a gyroscope and reads its rotation rate. Both public calls go
 * through Find, which keeps the pad in use while it is attached and otherwise searches again, so
 * controllers may come and go between calls.
 */
#include "engine/platform/ControllerGyroscope.h"

#include "engine/platform/Log.h"

#include <SDL.h>

namespace Engine::Platform {

ControllerGyroscope::~ControllerGyroscope() { Release(); }

void ControllerGyroscope::Release()
{
    // Shutting down the subsystem already closes its controllers, so the handle may be closed only
    // while it runs.
    if (pad_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
    pad_ = nullptr;
}

bool ControllerGyroscope::Find()
{
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        pad_ = nullptr;
        return false;
    }
    if (pad_ && SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(pad_))) return true;
    Release();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) continue;
        // SDL leaves sensors off until they are enabled, so a pad counts only when that succeeds
        // too.
        if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO) &&
            SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, SDL_TRUE) == 0) {
            pad_ = pad;
            Log::Info("Gyroscope of '{}' in use", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            return true;
        }
        // Balances the open above for a pad that is not kept.
        SDL_GameControllerClose(pad);
    }
    return false;
}

bool ControllerGyroscope::IsAvailable() { return Find(); }

glm::vec3 ControllerGyroscope::Read()
{
    if (!Find()) return glm::vec3(0.0f);
    float data[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_GameControllerGetSensorData(static_cast<SDL_GameController*>(pad_), SDL_SENSOR_GYRO, data, 3) != 0)
        return glm::vec3(0.0f);
    return {data[0], data[1], data[2]};
}

} // namespace Engine::Platform
