// Armature nodes, their bones, and the armature data manager.
#include "engine/Armature.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <set>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine {
namespace {
// Builds armature nodes out of parsed armature data and keeps the manager that supplies that data.
// The manager parses armature files, ahead of time on worker threads or at load, loads the picture
// sheets they name and hands out shared data by armature name. An armature takes its data in init,
// creates its animation and then its bones, in that order, because the bones and the rest bounds
// read poses through the animation. Each frame, update moves the animation; draw and the collider
// queries then combine the animation's poses with the parent chain, cached per pose version.
constexpr float kPi = 3.14159265358979323846f;

// T(x, y) · R(rotation, clockwise) · S(scaleX, scaleY).
AffineTransform poseTransform(const BonePose& p)
{
    // With y pointing up, 90 degrees and scale 1 give a=0, b=-1, c=1, d=0, so the x axis turns to
    // point down, which is clockwise.
    const float r = p.rotation * kPi / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    AffineTransform t;
    t.a = cs * p.scaleX;
    t.b = -sn * p.scaleX;
    t.c = sn * p.scaleY;
    t.d = cs * p.scaleY;
    t.tx = p.x;
    t.ty = p.y;
    return t;
}

// Bone space to skeleton space of every bone under `poses`. Bones declare their
// parents first, so each parent's transform is ready before its children's.
void skeletonTransforms(const ArmatureData& data, const std::vector<BonePose>& poses,
                        std::vector<AffineTransform>& out)
{
    const std::size_t n = data.bones.size();
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const int parent = data.bones[i].parentIndex;
        const AffineTransform local = poseTransform(poses[i]);
        // Reads out[parent] from this same pass, so a parentIndex must be smaller than the bone's
        // own index; a negative one marks a root, whose local transform is already in skeleton
        // space.
        out[i] = parent >= 0 ? out[static_cast<std::size_t>(parent)].concat(local) : local;
    }
}

std::string folderOf(const std::string& path)
{
    // Keeps the trailing slash so that a file name can be appended directly: "a/b.json" gives
    // "a/", and a bare "b.json" gives an empty string.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist)
{
    const std::size_t dot = plist.find_last_of('.');
    const std::size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder name, so "ui.v2/hero" becomes
    // "ui.v2/hero.png", while "hero0.plist" becomes "hero0.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return plist + ".png";
    return plist.substr(0, dot) + ".png";
}
}  // namespace

// ---- ColliderBody / Bone --------------------------------------------------------------

const std::vector<Vec2>& ColliderBody::getCalculatedVertexList() const
{
    // The list is a member that each call refills, so a returned reference shows the newest result
    // and a caller that wants to keep the points must copy them.
    vertices_.clear();
    const Armature* arm = bone_->getArmature();
    // Stops at the space of the armature's parent node, unlike getWorldContour, which goes on to
    // world space.
    const AffineTransform t = arm->getNodeToParentTransform().concat(bone_->getArmatureTransform());
    for (const ArmaturePoint& p : bone_->getBoneData().collider)
        vertices_.push_back(t.apply(Vec2(p.x, p.y)));
    return vertices_;
}

const std::vector<ArmaturePoint>& ColliderBody::getContourData() const
{
    return bone_->getBoneData().collider;
}

// The armature's data must already be set, since the constructor reads its bone record through
// armature_. The armature is held as a plain pointer without a retain, as it owns its bones.
Bone::Bone(Armature* armature, int index) : armature_(armature), index_(index)
{
    const BoneData& data = getBoneData();
    for (const std::string& name : data.displays)
    {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        if (sprite)
            sprite->retain();
        else
            log("armature %s: bone %s has no picture %s", armature_->getArmatureName().c_str(),
                data.name.c_str(), name.c_str());
        // A missing picture is stored as null instead of being skipped, so that the positions in
        // displays_ still match the display indices that the poses carry.
        displays_.push_back(sprite);
    }
    if (!data.collider.empty())
    {
        // A bone without a collider outline keeps both pointers null, so getColliderDetector can
        // return null.
        detector_ = new ColliderDetector(this);
        body_ = new ColliderBody(this);
        detector_->bodies_.push_back(body_);
    }
}

Bone::~Bone()
{
    // Gives back the retain taken for each picture in the constructor; the null places stand for
    // pictures that were not found.
    for (Sprite* s : displays_)
        if (s)
            s->release();
    delete body_;
    delete detector_;
}

const BoneData& Bone::getBoneData() const
{
    return armature_->getArmatureData().bones[static_cast<std::size_t>(index_)];
}

const std::string& Bone::getName() const
{
    return getBoneData().name;
}

Bone* Bone::getParentBone() const
{
    const int parent = getBoneData().parentIndex;
    // The bone index is also the index in the armature's bone list, because build creates the
    // bones in data order.
    return parent >= 0 ? armature_->getBones()[static_cast<std::size_t>(parent)] : nullptr;
}

const BonePose& Bone::getPose() const
{
    return armature_->getAnimation()->getPoses()[static_cast<std::size_t>(index_)];
}

Sprite* Bone::getDisplaySprite() const
{
    return displayAt(getPose().displayIndex);
}

AffineTransform Bone::getArmatureTransform() const
{
    // The offset is applied last, after the skeleton transform, and moves the lower left corner of
    // the rest bounds to the node's own origin. Drawing uses the same offset, so colliders and
    // pictures stay aligned.
    const Vec2& off = armature_->getOffsetPoints();
    return AffineTransform::translation(off.x, off.y)
        .concat(armature_->getSkeletonTransforms()[static_cast<std::size_t>(index_)]);
}

AffineTransform Bone::getWorldTransform() const
{
    return armature_->getNodeToWorldTransform().concat(getArmatureTransform());
}

ColliderDetector* Bone::getColliderDetector() const
{
    return detector_;
}

std::vector<Vec2> Bone::getWorldContour() const
{
    std::vector<Vec2> out;
    const AffineTransform t = getWorldTransform();
    for (const ArmaturePoint& p : getBoneData().collider) out.push_back(t.apply(Vec2(p.x, p.y)));
    return out;
}

// ---- Armature ----------------------------------------------------------------------------

Armature* Armature::create(const std::string& name)
{
    Armature* a = new (std::nothrow) Armature();
    // On success the autorelease pool holds the first reference, so a caller that keeps the
    // armature outside the scene must retain it; a failed init deletes it at once.
    if (a && a->init(name))
    {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

Armature* Armature::create()
{
    return createHelper(new (std::nothrow) Armature());
}

Armature::Armature() = default;

Armature::~Armature()
{
    for (Bone* b : bones_) b->release();
}

bool Armature::init()
{
    return init(std::string());
}

bool Armature::init(const std::string& name)
{
    if (!Node::init())
        return false;
    armatureName_ = name;
    if (!name.empty())
        data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    // An empty or unknown name still gives a working armature with no bones and no movements, so
    // data_ is not null in the code that follows and init succeeds.
    if (!data_)
    {
        if (!name.empty())
            log("armature: no data for %s", name.c_str());
        data_ = std::make_shared<ArmatureData>();
    }
    // Must come before build, which asks the animation for poses to work out the bounds. Both hold
    // the same data object, so bone indices mean the same on either side.
    animation_ = std::make_unique<ArmatureAnimation>(this, data_);
    // Lets the animation turn a bone index into the Bone passed to frame events. The range check
    // makes the -1 of a failed name search come out as null.
    animation_->setBoneLookup([this](int index) -> Bone* {
        return index >= 0 && index < static_cast<int>(bones_.size())
                   ? bones_[static_cast<std::size_t>(index)]
                   : nullptr;
    });
    build();
    // The playhead moves in this node's per-frame update, so pausing the node (or
    // taking it out of the running scene) holds the animation.
    scheduleUpdate();
    return true;
}

void Armature::build()
{
    const std::size_t n = data_->bones.size();
    // Each bone is stored at its data index; poses, skeleton transforms and parent lookups all
    // rely on this, so bones_ must not be reordered. Drawing order is kept apart in drawOrder_.
    for (std::size_t i = 0; i < n; ++i) bones_.push_back(new Bone(this, static_cast<int>(i)));
    drawOrder_.resize(n);
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
    // The stable sort leaves bones of equal z in data order: z values 1, 0, 1 give the order 1, 0,
    // 2. Bones with a higher z are drawn later and so on top.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [this](int a, int b) {
        return data_->bones[static_cast<std::size_t>(a)].z <
               data_->bones[static_cast<std::size_t>(b)].z;
    });

    // Bounds of the rest pose, from the pictures' sizes.
    const std::vector<AffineTransform>& skeleton = getSkeletonTransforms();
    // Lets the first picture replace the default rectangle rather than be united with it, which
    // could stretch the bounds to a place no picture covers.
    bool any = false;
    Rect bounds;
    for (std::size_t i = 0; i < n; ++i)
    {
        Sprite* s = bones_[i]->getDisplaySprite();
        if (!s)
            continue;
        const Size sz = s->getContentSize();
        // Pictures are centred on their bone: one of 40 by 20 covers -20 to 20 and -10 to 10
        // before the bone's transform.
        const Rect local(-sz.width * 0.5f, -sz.height * 0.5f, sz.width, sz.height);
        const Rect r = rectApplyTransform(local, skeleton[i]);
        bounds = any ? bounds.unionWithRect(r) : r;
        any = true;
    }
    // Bounds starting at (-30, -5) give an offset of (30, 5), so the rest pose starts at the
    // node's origin. Offset and content size are set here once and do not follow the movement
    // being played.
    offset_ = Vec2(-bounds.origin.x, -bounds.origin.y);
    setContentSize(bounds.size);
}

const std::vector<AffineTransform>& Armature::getSkeletonTransforms() const
{
    const unsigned version = animation_->getPoseVersion();
    // Recomputes when the pose version has moved on, so several bones asked about in one frame
    // share one pass. The separate flag covers the first call, when the stored version means
    // nothing yet. The returned vector is refilled in place by a later call.
    if (!skeletonKnown_ || skeletonVersion_ != version)
    {
        skeletonTransforms(*data_, animation_->getPoses(), skeleton_);
        skeletonVersion_ = version;
        skeletonKnown_ = true;
    }
    return skeleton_;
}

Bone* Armature::getBone(const std::string& name) const
{
    const int i = data_->findBone(name);
    return i >= 0 ? bones_[static_cast<std::size_t>(i)] : nullptr;
}

void Armature::onEnter()
{
    Node::onEnter();
    // Re-entering after a removal with cleanup: keep animating.
    scheduleUpdate();
}

void Armature::update(float dt)
{
    // A frame event may remove (and so release) this armature: hold it until the
    // update is over.
    retain();
    animation_->update(dt);
    // This may drop the last reference and destroy the armature, so no member may be touched after
    // it.
    release();
}

// Draws the current picture of each bone in z order, without adding the sprites as child nodes.
// The transform, opacity and colour come in from the caller.
void Armature::draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity, Rgb color)
{
    if (bones_.empty())
        return;
    // A renderer that has no use for positions gets the same sequence of pictures with toWorld
    // passed through unchanged, which saves the skeleton pass and the matrix products.
    const bool placed = renderer.needsTransforms();
    const AffineTransform toSkeleton =
        placed ? toWorld.concat(AffineTransform::translation(offset_.x, offset_.y)) : toWorld;
    const std::vector<AffineTransform>* skeleton = placed ? &getSkeletonTransforms() : nullptr;
    const std::vector<BonePose>& poses = animation_->getPoses();
    for (int i : drawOrder_)
    {
        Sprite* s = bones_[static_cast<std::size_t>(i)]->displayAt(
            poses[static_cast<std::size_t>(i)].displayIndex);
        if (!s || !s->isVisible())
            continue;
        // Scales the picture's own opacity by the armature's: 200 and 128 give 25600 / 255,
        // rounded down to 100, and 255 leaves the other value unchanged.
        const uint8 o = static_cast<uint8>(static_cast<unsigned>(opacity) * s->getOpacity() / 255u);
        if (!skeleton)
        {
            s->draw(renderer, toWorld, o, color);
            continue;
        }
        const Size sz = s->getContentSize();
        // Read from right to left: the picture is shifted by half its size to centre it on the
        // bone, then placed by the bone in the skeleton, then by the node in the world.
        const AffineTransform t =
            toSkeleton.concat((*skeleton)[static_cast<std::size_t>(i)])
                .concat(AffineTransform::translation(-sz.width * 0.5f, -sz.height * 0.5f));
        s->draw(renderer, t, o, color);
    }
}

void Armature::addPictures(std::vector<const Texture2D*>& out) const
{
    // Every display of every bone: a movement may show any of them.
    for (const Bone* bone : bones_)
        for (const Sprite* s : bone->displays_)
            if (s)
                s->addPictures(out);
}

// ---- ArmatureDataManager -------------------------------------------------------------------

namespace {
ArmatureDataManager* gManager = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    // Created at first use without a lock; the parse workers work on their batch and do not come
    // through here.
    if (!gManager)
        gManager = new ArmatureDataManager();
    return gManager;
}

void ArmatureDataManager::destroyInstance()
{
    // The workers hold a raw pointer into the batch that the manager owns, so they must be joined
    // before the manager goes.
    if (gManager)
        gManager->finishPreparing();
    delete gManager;
    gManager = nullptr;
}

// Accepts folders, searched with their subfolders, and single names ending in the armature
// extension. File look-up and reading happen on the calling thread and the parsing on workers; the
// results reach parsed_ when finishPreparing joins them.
void ArmatureDataManager::prepareArmatureFolders(const std::vector<std::string>& folders)
{
    // Merges an earlier batch first, so one batch exists at a time and its results count in the
    // check for unchanged files below.
    finishPreparing();
    FileUtils* fu = FileUtils::getInstance();
    auto batch = std::make_unique<Preparing>();
    std::set<std::string> seen;
    // Keyed as a load of the asset-relative name finds it: the first search
    // path that has it.
    auto take = [&](const std::string& relative) {
        Prepared file;
        // Skips a name that is not found or whose full path is already in this batch, as happens
        // when two search paths list the same relative name and both resolve to the first path's
        // file.
        if (!fu->getFileStamp(relative, file.parsed.stamp, &file.full) ||
            !seen.insert(file.full).second)
            return;
        auto cached = parsed_.find(file.full);
        if (cached != parsed_.end() && cached->second.stamp == file.parsed.stamp)
            return;
        file.text = fu->getStringFromFile(file.full);
        batch->files.push_back(std::move(file));
    };
    const std::string extension = ".ExportJson";
    for (const std::string& folder : folders)
    {
        if (folder.size() > extension.size() &&
            folder.compare(folder.size() - extension.size(), extension.size(), extension) == 0)
        {
            take(folder);
            continue;
        }
        for (const std::string& searchPath : fu->getSearchPaths())
        {
            const std::filesystem::path root = std::filesystem::path(searchPath) / folder;
            // Each folder is walked once per search path and its listing reused until removeAll
            // clears it, so files added to the folder later are not seen before that.
            auto listed = listed_.find(root.string());
            if (listed == listed_.end())
            {
                std::vector<std::string> names;
                // With an error code the walk does not throw for a folder that a search path
                // lacks; it yields an empty listing, which is remembered too.
                std::error_code ec;
                for (std::filesystem::recursive_directory_iterator it(root, ec), end;
                     !ec && it != end; it.increment(ec))
                    if (it->path().extension() == extension && it->is_regular_file(ec))
                        names.push_back(folder + "/" +
                                        it->path().lexically_relative(root).generic_string());
                listed = listed_.emplace(root.string(), std::move(names)).first;
            }
            for (const std::string& relative : listed->second) take(relative);
        }
    }
    if (batch->files.empty())
        return;
    // A few workers take the files in turn; each parse is a pure function of its
    // own text. As many as the cores this process may run on allow (one when it
    // is held to a single core, where more would only take turns).
    unsigned available = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        available = static_cast<unsigned>(CPU_COUNT(&allowed));
    // The floor of two leaves at least one worker after a core is set aside for the calling
    // thread. Eight cores and ten files give min(4, 7, 10) = 4 workers; a single core gives one.
    const unsigned cores = std::max(2u, available);
    const std::size_t workers = std::min<std::size_t>({4u, cores - 1u, batch->files.size()});
    // The batch stays at the same heap address when its unique_ptr moves into preparing_, so this
    // pointer holds until the join. The file list must be complete before the first worker starts,
    // as growing it would move its elements.
    Preparing* shared = batch.get();
    for (std::size_t i = 0; i < workers; ++i)
        batch->workers.emplace_back([shared] {
            // The shared counter gives each index to one worker, so no two of them touch the same
            // file entry and the entries need no lock.
            for (std::size_t at = shared->next++; at < shared->files.size(); at = shared->next++)
            {
                Prepared& f = shared->files[at];
                std::string error;
                // The error text is dropped here; a file that fails is not cached, so
                // addArmatureFileInfo parses it again and logs the reason.
                f.ok = parseArmatureJson(std::move(f.text), f.parsed.arms, f.parsed.sheets, error);
            }
        });
    preparing_ = std::move(batch);
}

void ArmatureDataManager::finishPreparing()
{
    if (!preparing_)
        return;
    // All workers must have ended before the results are read, since the join is what makes their
    // writes visible to this thread.
    for (std::thread& worker : preparing_->workers) worker.join();
    for (Prepared& f : preparing_->files)
        if (f.ok)
            parsed_.insert_or_assign(f.full, std::move(f.parsed));
    preparing_.reset();
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& path)
{
    // Waits for a running batch so that its parse of this file can be used instead of doing the
    // work twice.
    finishPreparing();
    FileUtils* fu = FileUtils::getInstance();
    // The file and its stamp from one look-up: a match loads each figure's file
    // many times, and an unchanged file is taken from the last parse.
    std::string full;
    FileStamp stamp;
    if (!fu->getFileStamp(path, stamp, &full))
    {
        log("armature: cannot load %s (missing file)", path.c_str());
        return;
    }
    auto cached = parsed_.find(full);
    // A prepared parse carries the stamp from when its text was looked up, so a file changed since
    // then fails this comparison and is parsed anew.
    if (cached == parsed_.end() || cached->second.stamp != stamp)
    {
        Parsed parsed;
        std::string error;
        if (!parseArmatureJson(fu->getStringFromFile(full), parsed.arms, parsed.sheets, error))
        {
            // Drops the outdated parse of a file that no longer parses. The return below comes
            // before the reload step, so armatures registered by an earlier load stay available.
            if (cached != parsed_.end())
                parsed_.erase(cached);
            log("armature: cannot load %s (%s)", path.c_str(), error.c_str());
            return;
        }
        parsed.stamp = stamp;
        cached = parsed_.insert_or_assign(full, std::move(parsed)).first;
    }
    // These refer into the cache entry, so parsed_ must not lose or replace that entry during the
    // rest of the call.
    const std::vector<std::shared_ptr<const ArmatureData>>& arms = cached->second.arms;
    const std::vector<std::string>& sheets = cached->second.sheets;

    // A reload replaces what the file defined before.
    if (files_.count(path))
    {
        for (const std::string& name : files_[path].armatureNames)
        {
            auto it = armatures_.find(name);
            // Another file may have defined the same name since; the entry then belongs to that
            // file and is left alone.
            if (it != armatures_.end() && it->second.file == path)
                armatures_.erase(it);
        }
    }

    FileInfo info;
    for (const std::string& sheet : sheets)
    {
        // Asset-relative first, then beside the armature file.
        std::string plist = sheet;
        // For "arm/hero/hero.ExportJson" naming "hero0.plist", this tries "hero0.plist" and then
        // "arm/hero/hero0.plist".
        if (!fu->isFileExist(plist))
        {
            const std::string beside = folderOf(path) + sheet;
            if (fu->isFileExist(beside))
                plist = beside;
            else
            {
                log("armature: %s names a missing sheet %s", path.c_str(), sheet.c_str());
                continue;
            }
        }
        // The two-file form carries the kit recolouring when its switch is on.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, withPngExtension(plist));
        // Records the name that was found, not the one in the armature file, because removal and
        // the check for shared sheets compare these strings.
        info.sheets.push_back(plist);
    }
    for (const auto& a : arms)
    {
        info.armatureNames.push_back(a->name);
        // When two files define the same name, the one loaded last wins. Armatures already created
        // keep their old data through their own shared pointer.
        armatures_[a->name] = Entry{a, path};
    }
    files_[path] = std::move(info);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path)
{
    auto f = files_.find(path);
    if (f == files_.end())
        return;
    FileInfo info = std::move(f->second);
    // Erased before the sheets are checked, or the file would count as another user of its own
    // sheets and none would be unloaded. Its parse stays in parsed_, which makes loading it again
    // cheap.
    files_.erase(f);
    for (const std::string& name : info.armatureNames)
    {
        auto it = armatures_.find(name);
        if (it != armatures_.end() && it->second.file == path)
            armatures_.erase(it);
    }
    // A sheet shared with another loaded file stays.
    for (const std::string& sheet : info.sheets)
    {
        bool shared = false;
        for (const auto& other : files_)
            shared = shared || std::find(other.second.sheets.begin(), other.second.sheets.end(),
                                         sheet) != other.second.sheets.end();
        if (!shared)
            SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    }
}

void ArmatureDataManager::removeAll()
{
    // Without this, a batch still running would put its results back into parsed_ after the clear.
    finishPreparing();
    files_.clear();
    armatures_.clear();
    parsed_.clear();
    listed_.clear();
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(
    const std::string& name) const
{
    // Returns null for an unknown name. The shared pointer keeps the data alive for its holder
    // even after the defining file is removed.
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second.data;
}

bool ArmatureDataManager::isFileLoaded(const std::string& path) const
{
    return files_.count(path) > 0;
}

std::vector<std::string> ArmatureDataManager::getSheetsOfFile(const std::string& path) const
{
    // Returns a copy with the names as they were resolved at load, or an empty list for a file
    // that is not loaded.
    auto it = files_.find(path);
    return it == files_.end() ? std::vector<std::string>() : it->second.sheets;
}
}  // namespace engine
