#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Functions for the browser's developer console: each name becomes a global function that
// prints what the handler returns and returns it (e.g. the object tree, as a scenario's dump).
class WebConsole {
  public:
    using Handler = std::function<std::string()>;
    // Takes the call's argument: a text as it is, anything else as JSON, "" without one.
    using TextHandler = std::function<std::string(const std::string&)>;
    WebConsole() = default;
    ~WebConsole();
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    void Add(const std::string& name, Handler handler);
    void AddWithText(const std::string& name, TextHandler handler);

  private:
    std::vector<std::pair<std::string, std::unique_ptr<TextHandler>>> handlers_;
};

}  // namespace eng
