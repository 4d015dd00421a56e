// Numbered and named resources by type ("bindata", "WAVE", "BMP"), compiled into the program
// with Qt's resource system under ":/res/<type>/<number or name>".
#pragma once
#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The resource's bytes, or nullopt when the program has no such resource.
std::optional<QByteArray> LoadResource(std::string_view type, int number);
std::optional<QByteArray> LoadResource(std::string_view type, std::string_view name);

// The resource path that LoadResource looks up, for messages.
std::string ResourcePath(std::string_view type, std::string_view name);

// Test backend: resources given here shadow the compiled-in ones until cleared.
void OverrideResource(std::string_view type, std::string_view name, QByteArray bytes);
void ClearResourceOverrides();

}  // namespace plat
