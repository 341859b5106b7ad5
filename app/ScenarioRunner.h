#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/ScenarioHost.h"

namespace app {

// Plays a scenario script, one command a line, "#" comments:
//   wait S | frames N | tap X Y | tap-name NAME | drag X0 Y0 X1 Y1 [S] | drag-name NAME X1 Y1 [S]
//   press X Y | move X Y | release X Y (one pointer event, one frame)
//   key NAME | text UTF8 | shot FILE.png | dump FILE.json
//   expect-log TEXT | expect-no-log TEXT | expect-pref KEY VALUE | expect-no-pref KEY
//   expect-active NAME | expect-inactive NAME | expect-text NAME TEXT | quit
// A failed expectation is reported with its line and the script goes on; Run returns the number
// of failures. A line that cannot be understood stops the script.
class ScenarioRunner {
  public:
    ScenarioRunner(ScenarioHost& host, std::filesystem::path scriptFile);

    int Run();
    bool quitRequested() const { return quit_; }

  private:
    void Execute(const std::string& line, int lineNumber);
    void Expect(bool ok, int lineNumber, const std::string& what);
    void WaitSeconds(double seconds);
    // Frames until no web request is running, for at most that long in real time.
    bool WaitForRequests(double realSeconds);
    void Press(eng::Vec2 at);
    void Drag(eng::Vec2 from, eng::Vec2 to, double seconds);
    eng::Vec2 CentreOf(const std::string& name, int lineNumber);
    std::filesystem::path Resolve(const std::string& path) const;

    ScenarioHost& host_;
    std::filesystem::path file_;
    int failures_ = 0;
    bool quit_ = false;
};

}  // namespace app
