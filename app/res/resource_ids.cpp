/*
 * Builds one table of type and name pairs on the first call and returns a view of it; the static
 * vector never changes afterwards, so the span stays valid until static objects are destroyed.
 */
#include "app/res/resource_ids.h"

#include <vector>

namespace res {

std::span<const ResourceName> AllResources() {
    static const std::vector<ResourceName> all = [] {
        std::vector<ResourceName> v;
        for (int id :
             {kPieceSprites, kPrintGlyphs, kWoodTexture, kGlyphSheet, kCoordGlyphs, kTurnGlyphs,
              kPlayerGlyphs, kDigitGlyphs, kInfoPanel, kButtonPanel, kButtonsPressed})
            v.push_back({"bindata", std::to_string(id)});
        v.push_back({"RCDATA", kMakerPicture});
        v.push_back({"RCDATA", kTitlePicture});
        v.push_back({"BMP", std::to_string(kToolbarBitmap)});
        v.push_back({"ICON", std::to_string(kProgramIcon)});
        // Gives 63 entries, "101" to "164" without "145", the number code 44 would have.
        for (int code = 0; code <= 63; ++code)
            if (code != 44) v.push_back({"WAVE", std::to_string(VoiceResource(code))});
        return v;
    }();
    return all;
}

}  // namespace res
