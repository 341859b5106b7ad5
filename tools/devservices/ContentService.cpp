/*
 * Serves two JSON documents and a JPEG from fixed paths. All three bodies are built once in the
 * constructor and only read afterwards, so a request costs no more than a path comparison and a
 * copy. AnswerMalformed mirrors Answer with broken bodies.
 */
#include "tools/devservices/ContentService.h"

#include <nlohmann/json.hpp>

#include "tools/devservices/SharePicture.h"

namespace devservices {
namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

std::string LevelConfigDocument() {
    return nlohmann::ordered_json{{"max_level_num", 80}}.dump(2);
}

std::string MapConfigDocument() {
    // The numbers here belong together: 8 chapters of 10 levels make the 80 of
    // LevelConfigDocument, and there are eight names. Nothing checks this, so change them
    // together.
    const nlohmann::ordered_json map = {
        {"version", 1},
        {"chapter_count", 8},
        {"levels_per_chapter", 10},
        {"chapter_names", {"草地", "森林", "湖畔", "雪山", "沙滩", "果园", "花田", "星空"}},
        {"show_story", true},
    };
    return map.dump(2);
}

void NotFound(httplib::Response& response) {
    response.status = 404;
    response.set_content("no such resource\n", "text/plain; charset=utf-8");
}

}  // namespace

ContentService::ContentService()
    : levelConfig_(LevelConfigDocument()),
      mapConfig_(MapConfigDocument()),
      picture_(MakeSharePictureJpeg()) {}

void ContentService::Answer(const httplib::Request& request, httplib::Response& response) const {
    if (request.path == kLevelConfigPath) {
        response.set_content(levelConfig_, kJsonType);
    } else if (request.path == kMapConfigPath) {
        response.set_content(mapConfig_, kJsonType);
    } else if (request.path == kSharePicturePath) {
        response.set_content(picture_, "image/jpeg");
    } else {
        NotFound(response);
    }
}

// Keeps the status and content type of the proper answer, so a client finds the damage only when
// it decodes the body. Unknown paths still get 404.
void ContentService::AnswerMalformed(const httplib::Request& request,
                                     httplib::Response& response) const {
    if (request.path == kLevelConfigPath || request.path == kMapConfigPath) {
        response.set_content("<html>max_level_num: eighty</html>", kJsonType);
    } else if (request.path == kSharePicturePath) {
        response.set_content("this is not a picture", "image/jpeg");
    } else {
        NotFound(response);
    }
}

}  // namespace devservices
