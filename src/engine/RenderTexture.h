#pragma once
// A canvas: nodes drawn between begin() and end() land in its texture, which its sprite shows.
//
// Inside the canvas, quads are in its own points (its pixel size, origin bottom-left); a canvas
// of the design size placed at the design centre therefore matches design points one to one.
// With the null back end (or none) every call is a no-op and the sprite shows nothing.
#include "engine/Sprite.h"

namespace mc {

class RenderTexture : public Node {
public:
    // The node's content is w x h points, anchored at its centre; the sprite child covers it.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    // Binds the canvas in renderer (the Director's when none is given) until end().
    void begin(Renderer* renderer = nullptr);
    void beginWithClear(float r, float g, float b, float a, Renderer* renderer = nullptr);
    void end();
    // Fills the whole canvas with a colour (straight alpha, 0..1), outside or inside begin/end.
    void clear(float r, float g, float b, float a, Renderer* renderer = nullptr);
    bool isBegun() const { return bound_ != nullptr; }

    // Design points (world) to canvas points, for a node elsewhere in the tree that draws into
    // this canvas: its quad lands under itself even when the canvas's parent moves.
    Affine worldToCanvas() const { return nodeToWorldTransform().inverse(); }

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_; }

private:
    RenderTexture() = default;
    static Renderer* pick(Renderer* r);

    Texture2D* texture_ = nullptr;  // retained
    Sprite* sprite_ = nullptr;      // child
    Renderer* bound_ = nullptr;
};

}  // namespace mc
