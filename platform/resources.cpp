/*
 * Builds one path string per resource and uses it both as the key of a process-wide override map
 * and as the Qt resource path, so an override hits exactly the lookup it shadows.
 */
#include "platform/resources.h"

#include <QFile>
#include <map>

namespace plat {
namespace {

std::map<std::string, QByteArray>& Overrides() {
    static std::map<std::string, QByteArray> overrides;
    return overrides;
}

}  // namespace

std::string ResourcePath(std::string_view type, std::string_view name) {
    return ":/res/" + std::string(type) + "/" + std::string(name);
}

std::optional<QByteArray> LoadResource(std::string_view type, std::string_view name) {
    std::string path = ResourcePath(type, name);
    auto& o = Overrides();
    // An override wins even when its bytes are empty; nullopt is left for a path that is not
    // overridden and cannot be opened.
    if (auto it = o.find(path); it != o.end()) return it->second;
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

std::optional<QByteArray> LoadResource(std::string_view type, int number) {
    return LoadResource(type, std::to_string(number));
}

void OverrideResource(std::string_view type, std::string_view name, QByteArray bytes) {
    Overrides()[ResourcePath(type, name)] = std::move(bytes);
}

void ClearResourceOverrides() {
    Overrides().clear();
}

}  // namespace plat
