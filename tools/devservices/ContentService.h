#pragma once

#include <httplib.h>

#include <string>

namespace devservices {

// The game's content server: the two configuration documents and the share picture.
class ContentService {
  public:
    static constexpr const char* kLevelConfigPath =
        "/resource/Snugglefill/Resources/LevelConfig.json";
    static constexpr const char* kMapConfigPath = "/resource/Snugglefill/Resources/map.json";
    static constexpr const char* kSharePicturePath = "/resource/Snugglefill/1.jpg";

    ContentService();

    void Answer(const httplib::Request& request, httplib::Response& response) const;
    // The same paths with bodies that are neither JSON nor a picture.
    void AnswerMalformed(const httplib::Request& request, httplib::Response& response) const;

  private:
    std::string levelConfig_;
    std::string mapConfig_;
    std::string picture_;
};

}  // namespace devservices
