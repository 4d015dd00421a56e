/*
 * Tests the lookup of compiled-in resources by type and number, and the test overrides that hide
 * them until they are cleared.
 */
#include <gtest/gtest.h>

#include "platform/resources.h"

TEST(Resources, NumberedResourcesAreFoundByTypeAndNumber) {
    auto r = plat::LoadResource("bindata", 999);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->toStdString(), "resource nine hundred ninety-nine\n");
    EXPECT_FALSE(plat::LoadResource("bindata", 998).has_value());
    EXPECT_FALSE(plat::LoadResource("WAVE", 999).has_value());
}

TEST(Resources, TestOverridesShadowTheCompiledInOnes) {
    plat::OverrideResource("WAVE", "137", QByteArray("RIFF"));
    plat::OverrideResource("bindata", "999", QByteArray("other"));
    EXPECT_EQ(plat::LoadResource("WAVE", 137)->toStdString(), "RIFF");
    EXPECT_EQ(plat::LoadResource("bindata", 999)->toStdString(), "other");
    plat::ClearResourceOverrides();
    EXPECT_FALSE(plat::LoadResource("WAVE", 137).has_value());
    // The compiled-in text is back: 33 characters and a newline make 34 bytes. The number may also
    // be given as a string.
    EXPECT_EQ(plat::LoadResource("bindata", "999")->size(), 34);
}
