#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace KestroCat::App {

// What the command line asked of the client.
struct ClientOptions {
    bool local = false;
    // Exactly 1/60 s per frame, frames as fast as they run.
    bool virtualClock = false;
    std::optional<uint64_t> frames;
    std::optional<std::filesystem::path> configFile;
    // Off-screen even when a display is there.
    bool headless = false;
    // Where screenshots go; the data directory's screenshots/ folder when not given.
    std::optional<std::filesystem::path> screenshots;
    std::optional<std::filesystem::path> script;
    std::optional<int> autoplay;
    // Print one line, with the frame, the time since launch and the resident memory, on the
    // first frame the main screen is drawn.
    bool reportMainScreen = false;
    // A sample or test scene opened instead of the game (never in the Release environment).
    std::optional<std::string> scene;
};

class ClientServices;
class DataFolderLock;

// Wires the layers together and runs the main loop until the player quits, a signal arrives,
// a script or automatic play ends, or the requested number of frames has run.
//
// Run builds the client's services (ClientServices) once the settings are read and, when the loop
// ends, disconnects the socket, writes the per-device store and stops the embedded server. The
// services and the scene the run built (the entry object, the screens, the socket link) stay until
// the program object is destroyed, which ends the scene (Engine::EndRun) and then tears the
// services down in reverse, so what they hold can still be looked at after Run, and the next
// program in the process starts from an empty engine. Run once per object. Main thread.
class ClientProgram {
public:
    // Boxes played by a run without a display that was given nothing else to do.
    static constexpr int HeadlessAutoplayBoxes = 20;

    explicit ClientProgram(ClientOptions options);
    ~ClientProgram();
    ClientProgram(const ClientProgram&) = delete;
    ClientProgram& operator=(const ClientProgram&) = delete;

    int Run();

private:
    std::filesystem::path ScreenshotFolder() const;

    ClientOptions _options;
    // Held from the start until after the services are gone: they write the data folder while
    // they tear down.
    std::unique_ptr<DataFolderLock> _dataFolderLock;
    std::unique_ptr<ClientServices> _services;
    // Set once Run starts to build the scene, which the destructor then ends.
    bool _sceneBuilt = false;
};

} // namespace KestroCat::App
