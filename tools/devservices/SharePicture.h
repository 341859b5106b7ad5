#pragma once

#include <string>

namespace devservices {

// The picture shared with the game's content: a small JPEG drawn at start, so no binary file has
// to be kept in the repository.
std::string MakeSharePictureJpeg();

}  // namespace devservices
