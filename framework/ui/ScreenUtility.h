#pragma once

// The screen's unsafe strips in interface units of the canvas "Canvas": pixels × the reference
// width of its canvas scaler ÷ the screen's width in pixels. With no active "Canvas" carrying a
// canvas scaler, or a zero screen size, each call writes one warning and answers 0. Main thread.
namespace KorvFramework::ScreenUtility {

// The status bar's height: AndroidUtils::StatusBarHeight() where a Java runtime is installed, else
// the top inset of the safe area the platform reports (Engine::UISystem).
float GetSafeTop();
// The bottom edge of the platform's safe area above the screen's bottom.
float GetSafeBottom();

} // namespace KorvFramework::ScreenUtility
