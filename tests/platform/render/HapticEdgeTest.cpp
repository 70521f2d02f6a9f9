#include <gtest/gtest.h>

#include "platform/haptics/Haptics.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiDrawList.h"

using namespace Engine;

TEST(HapticEdgeTest, GlowHugsEveryEdgeAndFadesInwards) {
    HapticPulse pulse{true, 0.5f, Color(1.0f, 0.5f, 0.0f, 1.0f)};
    UiBatch batch = HapticEdgeBatch(pulse, 540, 960);
    ASSERT_EQ(batch.vertices.size(), 24u);  // four bands of two triangles
    int onEdge = 0;
    for (const UiVertex& v : batch.vertices) {
        ASSERT_GE(v.position.x, 0.0f);
        ASSERT_LE(v.position.x, 540.0f);
        ASSERT_GE(v.position.y, 0.0f);
        ASSERT_LE(v.position.y, 960.0f);
        bool edge = v.position.x == 0.0f || v.position.x == 540.0f || v.position.y == 0.0f || v.position.y == 960.0f;
        // Opaque only where it touches the screen's edge, at the pulse's strength.
        EXPECT_FLOAT_EQ(v.color.a, edge ? 0.5f : 0.0f);
        onEdge += edge;
    }
    EXPECT_EQ(onEdge, 12);  // per band: outer corners a, b, a
}
