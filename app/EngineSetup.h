#pragma once
#include <string>

namespace Engine {
class Runtime;
}

namespace App {

/// Opens the asset store and hooks every engine system into the frame loop, in frame order.
void InstallEngine(Engine::Runtime& runtime, const std::string& assetsDir);
/// Frees what the engine systems hold before static state goes away.
void ShutdownEngine();

} // namespace App
