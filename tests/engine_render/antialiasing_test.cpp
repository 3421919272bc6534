// The renderer's default edge smoothing, from the name the GL gives itself:
// multisampling on graphics cards, none on CPU rasterizers, where it is dear.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"

namespace {

struct NamedGl {
  const char* name;
  eng::Antialiasing expected;
};

class DefaultAntialiasingTest : public ::testing::TestWithParam<NamedGl> {};

TEST_P(DefaultAntialiasingTest, FollowsWhatTheRendererIs) {
  EXPECT_EQ(eng::GlRenderer::DefaultAntialiasing(GetParam().name), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, DefaultAntialiasingTest,
    ::testing::Values(NamedGl{"llvmpipe (LLVM 15.0.6, 256 bits)", eng::Antialiasing::Off},
                      NamedGl{"softpipe", eng::Antialiasing::Off},
                      NamedGl{"Google SwiftShader", eng::Antialiasing::Off},
                      NamedGl{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", eng::Antialiasing::Samples4},
                      NamedGl{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", eng::Antialiasing::Samples4},
                      NamedGl{"Mali-G78", eng::Antialiasing::Samples4},
                      NamedGl{"Adreno (TM) 650", eng::Antialiasing::Samples4}));

}  // namespace
