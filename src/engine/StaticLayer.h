#pragma once
// A node for pictures that never move (a screen's backdrop, a stage's ground and track): its
// children are composed once into one design-size texture, which each frame then draws as a
// single quad (without blending when the composition is opaque everywhere).
//
// While no node below has been marked changed (Node::markDrawChanged, which Node's and
// Sprite's setters call) and what the layer inherits (transform, opacity, colour) is as before,
// the texture is drawn without visiting the children at all. Otherwise the children are walked
// into a recorder instead of the renderer: while their quads are the ones composed, the texture
// is drawn, shifted along when they all moved by one offset (a screen shake); when they change
// otherwise (a picture moved, faded, was swapped), they are drawn directly for
// as long as they keep changing and composed again on the first frame that repeats the one
// before. Below a node of another class (which may draw from state of its own) every frame is
// walked, so a change is never missed, and a child that animates costs no more than without
// this node.
//
// Children that clip or draw into render targets are drawn directly, every frame. Content
// outside the design area is cut off by the texture; the null back end always draws directly.
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace mc {

class StaticLayer : public Node {
public:
    static StaticLayer* create();
    ~StaticLayer() override;

    // Off: every static layer draws its children as a plain node would (for comparisons).
    static void setCachingEnabled(bool on);
    static bool cachingEnabled();

    void visit(const DrawContext& parent) override;

    // How often the children were composed into the texture, and whether the last frame drew it.
    int compositions() const { return compositions_; }
    bool drewCache() const { return drewCache_; }
    // Frames that visited the children (the others drew the texture as it stood).
    int walks() const { return walks_; }
    bool cacheIsOpaque() const;

    struct Recorded {
        Quad quad;
        Texture2D* texture = nullptr;
        BlendFunc blend;
    };

private:
    StaticLayer() = default;
    void compose(Renderer* renderer, const Size& design);
    void drawCache(Renderer* renderer, const Size& design);
    void replay(Renderer* renderer) const;
    bool opaqueComposition(const Size& design) const;
    void keep(std::vector<Recorded>& into, const std::vector<Recorded>& from);

    std::vector<Recorded> frame_;    // this frame's quads
    std::vector<Recorded> last_;     // the frame before's (textures retained)
    std::vector<Recorded> cached_;   // what the texture shows (textures retained)
    Texture2D* cache_ = nullptr;     // render target, retained
    Renderer* composedFor_ = nullptr;
    int compositions_ = 0;
    int walks_ = 0;
    bool drewCache_ = false;
    bool trusted_ = false;      // every node below marks its changes
    DrawContext inherited_;     // what the last walk got from the parent
    Vec2 shift_;                // how far the pictures stand from where they were composed
    Size design_;
};

}  // namespace mc
