#include "engine/TextureCache.h"

#include <cstdio>

#include "engine/FileUtils.h"

namespace mc {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { removeAll(); }

Texture2D* TextureCache::addImage(const std::string& name, Decode when) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    const bool deferred = deferred_ || when == Decode::OnFirstUse;
    std::string bytes;
    std::string full;
    const FileUtils& files = FileUtils::instance();
    // Deferred: a big picture is measured from its first bytes and read whole only if its pixels
    // are ever needed (most of a headless run's megabytes of pictures never are).
    if (!name.empty() && !deferred) full = files.fullPathForFilename(name);
    if (name.empty() || !(deferred ? files.getFileHead(name, kHeadBytes, bytes, full) : FileUtils::readPath(full, bytes))) {
        logMissingOnce("missing picture", name);
        return nullptr;
    }
    // Two names of one file (a bare name and the same with its folder, say) share one texture.
    auto same = byPath_.find(full);
    if (same != byPath_.end()) {
        same->second->retain();
        textures_[name] = same->second;
        return same->second;
    }
    Texture2D* t = nullptr;
    if (deferred && bytes.size() == kHeadBytes) {
        t = Texture2D::createDeferredFromFile(bytes, full);
        if (!t && !FileUtils::readPath(full, bytes)) bytes.clear();
    }
    // Bytes whose header gives no size are decoded at once, so that a bad file is still reported here.
    if (!t && deferred) t = Texture2D::createDeferred(bytes);
    if (!t) t = Texture2D::createWithImageData(bytes);
    if (!t) {
        logMissingOnce("unreadable picture", name);
        return nullptr;
    }
    t->setName(name);
    t->setSourcePath(full);  // where its pixels come back from after they are dropped
    t->retain();
    textures_[name] = t;
    byPath_[full] = t;
    return t;
}

void TextureCache::addTexture(const std::string& name, Texture2D* texture) {
    if (!texture) return;
    texture->retain();
    removeTextureForKey(name);
    texture->setName(name);
    textures_[name] = texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::forgetPath(Texture2D* t) {
    // The path entry goes with the last name of its texture.
    for (const auto& kv : textures_)
        if (kv.second == t) return;
    for (auto it = byPath_.begin(); it != byPath_.end(); ++it) {
        if (it->second == t) {
            byPath_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            it = textures_.erase(it);
            forgetPath(texture);
            texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    Texture2D* t = it->second;
    textures_.erase(it);
    forgetPath(t);
    t->release();
}

std::map<Texture2D*, int> TextureCache::namesPerTexture() const {
    std::map<Texture2D*, int> names;
    for (const auto& kv : textures_) ++names[kv.second];
    return names;
}

void TextureCache::removeUnusedTextures() {
    std::map<Texture2D*, int> names = namesPerTexture();
    for (auto it = textures_.begin(); it != textures_.end();) {
        Texture2D* t = it->second;
        if (int(t->getReferenceCount()) == names[t]) {
            it = textures_.erase(it);
            if (--names[t] == 0) forgetPath(t);
            t->release();
        } else {
            ++it;
        }
    }
}

size_t TextureCache::unloadUnusedTextures() {
    size_t n = 0;
    for (const auto& kv : namesPerTexture()) {
        if (int(kv.first->getReferenceCount()) != kv.second) continue;
        kv.first->unload();
        ++n;
    }
    return n;
}

void TextureCache::removeAll() {
    auto all = std::move(textures_);
    textures_.clear();
    byPath_.clear();
    for (auto& kv : all) kv.second->release();
}

void TextureCache::logMissingOnce(const std::string& what, const std::string& name) {
    if (!logged_.insert(what + ":" + name).second) return;
    std::fprintf(stderr, "mc: %s \"%s\"\n", what.c_str(), name.c_str());
}

}  // namespace mc
