#pragma once

namespace KorvFramework {

// Registers the framework's widgets that only templates name (SafeAreaComponent, OutlineEx, ...).
// Their self-registration would be dropped from a static link that never names them, so whoever
// loads templates calls this once first. Main thread; calling it again changes nothing.
void RegisterFrameworkComponents();

} // namespace KorvFramework
