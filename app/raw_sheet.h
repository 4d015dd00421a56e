// A raw picture sheet of the program's resources (type "bindata": 105 to 111), read at each use;
// a missing one is empty and draws nothing. It keeps the bytes while it lives.
#pragma once
#include <QByteArray>

#include "app/core/board_canvas.h"
#include "app/resource_ids.h"
#include "platform/resources.h"

class RawSheet {
public:
    explicit RawSheet(int id)
        : bytes_(plat::LoadResource(kResBinData, id).value_or(QByteArray())) {}
    operator draw::Sheet() const {
        return {reinterpret_cast<const uint8_t*>(bytes_.constData()),
                static_cast<size_t>(bytes_.size())};
    }

private:
    QByteArray bytes_;
};
