#pragma once
// Skeletal armature animations in our own ".ExportJson" JSON format (described in
// engine/docs/armature-format.md).
//
// ArmatureDataManager loads a file synchronously: its armatures (bones, displays,
// collider contours, movements with keyframes and frame events) and the sprite
// sheets its pictures come from, through the sprite-frame cache (so the kit
// recolouring switch in force at that moment applies). A corrupt file gives no data
// and one log line, never a crash.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
// ---- data ------------------------------------------------------------------------

struct ArmaturePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// A bone's local pose relative to its parent bone (or to the armature's origin).
// Rotation in degrees, clockwise (as Node::setRotation).
struct BonePose
{
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int displayIndex = 0;  // index into the bone's display list, -1 hides the bone
};

struct BoneData
{
    std::string name;
    std::string parent;  // empty for a root bone; always declared before its children
    int parentIndex = -1;
    int z = 0;
    BonePose rest;
    std::vector<std::string> displays;    // sprite frame names
    std::vector<ArmaturePoint> collider;  // closed polygon in the bone's space, may be empty
};

struct BoneKeyframe
{
    int frame = 0;
    BonePose pose;
    bool tween = true;  // false: hold this pose until the next keyframe
};

struct MovementBoneData
{
    int boneIndex = -1;
    std::vector<BoneKeyframe> frames;  // sorted by frame
};

struct FrameEventData
{
    int frame = 0;
    std::string name;
    std::string bone;  // may be empty: the event then comes with the armature's first bone
};

struct MovementData
{
    std::string name;
    int duration = 1;         // frames; the playhead runs from 0 to duration
    float frameRate = 60.0f;  // frames per second at speed scale 1
    bool loop = false;
    int blend = 0;  // frames over which a switch to this movement eases in
    std::vector<MovementBoneData> bones;
    std::vector<FrameEventData> events;  // sorted by frame, file order kept for ties
};

struct ArmatureData
{
    std::string name;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    int findBone(const std::string& boneName) const;
    int findMovement(const std::string& movementName) const;
};

// Parses one ".ExportJson" text. On success fills `armatures` and `sheets` (the
// plist paths named by the file) and returns true; on failure returns false with a
// short reason in `error` and leaves both empty. The text is parsed in place.
bool parseArmatureJson(std::string text,
                       std::vector<std::shared_ptr<const ArmatureData>>& armatures,
                       std::vector<std::string>& sheets, std::string& error);

// ---- playback ----------------------------------------------------------------------

class Armature;
class Bone;
class Sprite;

enum class MovementEventType {
    START,
    COMPLETE,
    LOOP_COMPLETE,
};

// Plays the movements of one armature. Owned by its Armature; advanced from the
// armature node's scheduled update, so pausing the node pauses the playhead.
class ArmatureAnimation
{
public:
    using FrameEventCallback = std::function<void(Bone* bone, const std::string& evt,
                                                  int originFrameIndex, int currentFrameIndex)>;
    using MovementEventCallback = std::function<void(Armature* armature, MovementEventType type,
                                                     const std::string& movementID)>;

    ArmatureAnimation(Armature* owner, std::shared_ptr<const ArmatureData> data);

    // Starts a movement at frame 0. durationTo: blend frames (-1: the movement's own);
    // loop: -1 the movement's own, 0 once, 1 looping. Unknown names and out-of-range
    // indexes are ignored with a log line.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void pause();
    void resume();
    // Stops at the current pose; isPlaying() becomes false.
    void stop();
    // Jumps to `frame` of the current movement (no events) and pauses / plays on.
    void gotoAndPause(int frame);
    void gotoAndPlay(int frame);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    int getMovementCount() const;
    std::string getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return movement_; }
    // The playhead in frames (fractional) and the frame it is on.
    float getCurrentFrame() const { return playhead_; }
    int getCurrentFrameIndex() const;
    int getRawDuration() const;

    void setSpeedScale(float scale);
    float getSpeedScale() const { return speedScale_; }

    void setFrameEventCallFunc(FrameEventCallback cb) { frameCallback_ = std::move(cb); }
    void setMovementEventCallFunc(MovementEventCallback cb) { movementCallback_ = std::move(cb); }

    // Advances by dt seconds of engine time; fires events synchronously.
    void update(float dt);

    // The current local pose of every bone (index as in the data), worked out when
    // first asked for after the playhead moved (hidden figures never need them).
    const std::vector<BonePose>& getPoses() const;
    // Changes whenever the poses change.
    unsigned getPoseVersion() const { return poseVersion_; }
    // How the events find their Bone objects (set by the owning Armature).
    void setBoneLookup(std::function<Bone*(int boneIndex)> lookup) { boneAt_ = std::move(lookup); }

private:
    void start(int index, int durationTo, int loop);
    void invalidatePoses()
    {
        posesStale_ = true;
        ++poseVersion_;
    }
    void computePoses() const;
    // Fires events of the current movement with lo <= frame < hi (or <= hi when
    // `closed`). Returns false when a callback switched or stopped the movement.
    bool fireEvents(float lo, float hi, bool closed, int currentFrame);
    bool notifyMovement(MovementEventType type);

    Armature* owner_;
    std::shared_ptr<const ArmatureData> data_;
    int movement_ = -1;
    float playhead_ = 0.0f;
    float speedScale_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    unsigned generation_ = 0;  // bumped by every play/stop, so callbacks can switch safely
    unsigned poseVersion_ = 0;
    float blendTotal_ = 0.0f;
    float blendElapsed_ = 0.0f;
    std::vector<BonePose> blendFrom_;
    mutable std::vector<BonePose> poses_;
    mutable bool posesStale_ = true;
    FrameEventCallback frameCallback_;
    MovementEventCallback movementCallback_;
    std::function<Bone*(int)> boneAt_;
};

// ---- nodes -------------------------------------------------------------------------

// A bone's collider contour as posed in the current frame.
class ColliderBody
{
public:
    // The polygon in the space of the armature's parent.
    const std::vector<Vec2>& getCalculatedVertexList() const;
    // The polygon as authored, in the bone's own space.
    const std::vector<ArmaturePoint>& getContourData() const;

private:
    friend class Bone;
    explicit ColliderBody(Bone* bone) : bone_(bone) {}
    Bone* bone_;
    mutable std::vector<Vec2> vertices_;
};

class ColliderDetector
{
public:
    const std::vector<ColliderBody*>& getColliderBodyList() const { return bodies_; }
    Bone* getBone() const { return bone_; }

private:
    friend class Bone;
    explicit ColliderDetector(Bone* bone) : bone_(bone) {}
    Bone* bone_;
    std::vector<ColliderBody*> bodies_;
};

// One bone of an Armature: its pose, its pictures and its optional contour. Bones
// belong to their armature and live as long as it does.
class Bone : public Ref
{
public:
    ~Bone() override;

    const std::string& getName() const;
    int getIndex() const { return index_; }
    Bone* getParentBone() const;
    Armature* getArmature() const { return armature_; }
    const BoneData& getBoneData() const;
    // The pose of the current frame.
    const BonePose& getPose() const;
    int getDisplayIndex() const { return getPose().displayIndex; }
    // The picture shown now (null when hidden or when its frame was not loaded).
    Sprite* getDisplaySprite() const;

    // Bone space to the armature node's space, as posed now.
    AffineTransform getArmatureTransform() const;
    // Bone space to world (design points).
    AffineTransform getWorldTransform() const;

    // Null for a bone without a contour.
    ColliderDetector* getColliderDetector() const;
    bool hasCollider() const { return detector_ != nullptr; }
    // The contour in world space (empty without one).
    std::vector<Vec2> getWorldContour() const;

private:
    friend class Armature;
    friend class ColliderBody;
    Bone(Armature* armature, int index);
    // The picture of display `d` (null for -1, out of range or not loaded).
    Sprite* displayAt(int d) const
    {
        return d >= 0 && d < static_cast<int>(displays_.size())
                   ? displays_[static_cast<std::size_t>(d)]
                   : nullptr;
    }
    Armature* armature_;
    int index_;
    std::vector<Sprite*> displays_;  // one per display name, retained; null when missing
    ColliderDetector* detector_ = nullptr;
    ColliderBody* body_ = nullptr;
};

// An armature node: draws its bones' pictures posed by its animation. Its content
// size is the bounds of the rest pose; the bones are shifted so those bounds start
// at the node's origin (see engine/docs/armature-format.md).
class Armature : public Node
{
public:
    // The armature of that name from the data manager; when no data of that name is
    // loaded, an empty armature (no bones, no movements) and a log line.
    static Armature* create(const std::string& name);
    static Armature* create();

    Armature();
    ~Armature() override;
    bool init() override;
    virtual bool init(const std::string& name);

    const std::string& getArmatureName() const { return armatureName_; }
    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    Bone* getBone(const std::string& name) const;
    const std::vector<Bone*>& getBones() const { return bones_; }
    const ArmatureData& getArmatureData() const { return *data_; }
    // Skeleton space to node space: minus the rest bounds' origin.
    const Vec2& getOffsetPoints() const { return offset_; }
    // Bone space to skeleton space of every bone under the current poses (index as
    // in the data); worked out once for each new set of poses, parents first.
    const std::vector<AffineTransform>& getSkeletonTransforms() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity,
              Rgb color) override;
    void addPictures(std::vector<const Texture2D*>& out) const override;

private:
    void build();
    std::string armatureName_;
    std::shared_ptr<const ArmatureData> data_;
    std::unique_ptr<ArmatureAnimation> animation_;
    std::vector<Bone*> bones_;
    std::vector<int> drawOrder_;  // bone indexes by z, then declaration
    Vec2 offset_;
    mutable std::vector<AffineTransform> skeleton_;
    mutable unsigned skeletonVersion_ = 0;
    mutable bool skeletonKnown_ = false;
};

class ArmatureDataManager
{
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Loads `path` (asset-relative or absolute) with its sprite sheets. Loading a
    // file again replaces its data and loads its sheets again. A missing or corrupt
    // file logs one line and adds nothing.
    void addArmatureFileInfo(const std::string& path);
    // Forgets the armatures of `path` and the sprite frames of its sheets. Armature
    // nodes made earlier keep their own copy of the data and keep playing.
    void removeArmatureFileInfo(const std::string& path);
    // Reads every ".ExportJson" file under the asset folders `folders` (an entry
    // that names a ".ExportJson" file is that file alone) that is not parsed yet
    // (or changed since) and parses them on worker threads while the
    // caller goes on, so a scene that loads its figures step by step finds them
    // parsed. The first load after this waits for the parses. Nothing is logged
    // here: a file that does not parse says so when it is loaded.
    void prepareArmatureFolders(const std::vector<std::string>& folders);
    // Forgets everything (tests).
    void removeAll();

    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isFileLoaded(const std::string& path) const;
    std::vector<std::string> getSheetsOfFile(const std::string& path) const;

private:
    ArmatureDataManager() = default;

    struct FileInfo
    {
        std::vector<std::string> armatureNames;
        std::vector<std::string> sheets;  // as resolved and loaded
    };
    struct Entry
    {
        std::shared_ptr<const ArmatureData> data;
        std::string file;  // the file that defined it last
    };
    std::map<std::string, FileInfo> files_;
    std::map<std::string, Entry> armatures_;
    // The last parse of each file (by full path) with the stamp of the file it
    // came from: every match scene loads the same figure files again, and the
    // parsed data is read-only, so an unchanged file is neither read nor parsed
    // again.
    struct Parsed
    {
        FileStamp stamp;
        std::vector<std::shared_ptr<const ArmatureData>> arms;
        std::vector<std::string> sheets;
    };
    std::map<std::string, Parsed> parsed_;
    // The ".ExportJson" files found under each folder prepareArmatureFolders
    // walked (by the folder's full path), so the next match does not walk the
    // same folders again: a file added since is parsed when it is loaded, and a
    // file gone is skipped as its stamp is taken.
    std::map<std::string, std::vector<std::string>> listed_;
    // Files being parsed by prepareArmatureFolders, and its workers.
    struct Prepared
    {
        std::string full;
        std::string text;
        bool ok = false;
        Parsed parsed;
    };
    struct Preparing
    {
        std::vector<Prepared> files;
        std::atomic<std::size_t> next{0};  // the next file a worker takes
        std::vector<std::thread> workers;
    };
    std::unique_ptr<Preparing> preparing_;
    // Waits for prepareArmatureFolders' parses and keeps those that worked.
    void finishPreparing();
};
}  // namespace engine
