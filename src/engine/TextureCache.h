#pragma once
// Pictures by resource name, each loaded once through FileUtils: names that resolve to the
// same file share one texture.
#include <map>
#include <set>
#include <string>

#include "engine/Texture2D.h"

namespace mc {

class TextureCache {
public:
    static TextureCache& instance();

    enum class Decode { OnLoad, OnFirstUse };
    // The cached picture, loading it on first use; null when it is missing or unreadable (logged
    // to stderr once per name). OnFirstUse reads only the size now and decodes when the pixels are
    // first needed: for a picture that may never be drawn (the window's letterbox backdrop).
    Texture2D* addImage(const std::string& name, Decode when = Decode::OnLoad);
    // Registers a picture made in code under a name (retained); replaces an older one.
    void addTexture(const std::string& name, Texture2D* texture);
    Texture2D* textureForKey(const std::string& name) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops the pictures nothing but the cache holds.
    void removeUnusedTextures();
    // Keeps them listed but unloads them (Texture2D::unload): their pixels and back-end copies go,
    // and come back from their files if they are ever drawn again. Returns how many.
    size_t unloadUnusedTextures();
    void removeAll();
    size_t count() const { return textures_.size(); }

    // With deferred decoding on, pictures loaded from now on read only their size and decode
    // their pixels when first asked for (Texture2D::createDeferred). Off by default; runs that
    // draw nothing turn it on, since most pictures are then never decoded at all.
    void setDeferredDecoding(bool on) { deferred_ = on; }
    bool deferredDecoding() const { return deferred_; }

    // Logs "what: name" to stderr the first time a name fails (shared by sprites and frames).
    void logMissingOnce(const std::string& what, const std::string& name);

private:
    TextureCache() = default;
    ~TextureCache();

    // A deferred picture of more bytes than this keeps only its path until it is decoded.
    static constexpr size_t kHeadBytes = 16384;

    void forgetPath(Texture2D* t);
    // A texture under several names holds one reference per name: it is unused when the cache's
    // references are all it has.
    std::map<Texture2D*, int> namesPerTexture() const;

    std::map<std::string, Texture2D*> textures_;      // one reference per name
    std::map<std::string, Texture2D*> byPath_;        // full path -> the texture read from it
    std::set<std::string> logged_;
    bool deferred_ = false;
};

}  // namespace mc
