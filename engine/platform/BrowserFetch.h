#pragma once
#include "engine/platform/HttpClient.h"

#include <functional>

// HTTP through the page's fetch. The answer always arrives later, from the page's event loop between
// frames, never inside the call that asked.
namespace Engine::Platform::Browser {

/// Starts `request` for `owner`; `done` hears the answer once. Outside a page nothing is sent and `done`
/// is never called: returns false.
bool Fetch(const void* owner, const HttpRequest& request, std::function<void(HttpResponse)> done);
/// Aborts every request of `owner` still under way; their `done` is never called.
void CancelFetches(const void* owner);

} // namespace Engine::Platform::Browser
