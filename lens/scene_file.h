#pragma once
// Scene files, NAME.magnetlinse: UTF-8 text whose lines beginning with # are comments and whose
// first other line is the scene's query (scene_query.h).  A picture file is named relative to
// the scene file's folder, unless it lies outside that folder.

#include <string>
#include <string_view>

#include "base/file.h"
#include "lens/scene_query.h"

namespace lens {

inline constexpr std::string_view kSceneFileExtension = ".magnetlinse";
// No scene file is longer: a larger one is none.
inline constexpr std::size_t kLongestSceneFile = 64 * 1024;

// The scene of a scene file's text, its picture's path made whole with folder (the scene file's
// folder, without a trailing slash).  Throws SceneError.
SceneQuery SceneOfFileText(std::string_view text, const std::string& folder);
// The text of a scene file in folder: a comment line and the query, its picture named
// relative to folder where it lies in it.
std::string SceneFileText(const Scene& scene, const std::string& folder);

// Reads the scene file at path.  Throws SceneError, with a message that names the file, when it
// cannot be read or holds no scene.
Scene ReadSceneFile(const std::string& path);
// Writes the scene file at path atomically, as every file is saved (base::WriteFileAtomically).
base::NotKept WriteSceneFile(const std::string& path, const Scene& scene);

}  // namespace lens
