/*
 * Push finds the common prefix and suffix of the kept state and the new list, and stores the run
 * between them as a step. It splices current_ so it always equals the state at position_, and Undo
 * and Redo splice the runs back and hand the live list to Restore. Each stored object adds its
 * size to the meter when made and takes it off when destroyed, so MemoryBytes follows sharing
 * without counting references, and DropOldSteps trims the oldest steps once that total passes the
 * limit.
 */
#include "core/editor/undo_history.h"

#include <algorithm>
#include <utility>

namespace vexo {

struct UndoHistory::Stored {
    // The size is taken once at construction and given back in the destructor, so the meter stays
    // balanced; copying is deleted because a copy would give it back twice.
    Stored(const TextObject& object, Meter& meter)
        : Properties(PropertiesOf(object)), meter_(meter),
          bytes_(vexo::MemoryBytes(Properties) + ControlBlockBytes) {
        meter_.Bytes += bytes_;
    }
    ~Stored() { meter_.Bytes -= bytes_; }
    Stored(const Stored&) = delete;
    Stored& operator=(const Stored&) = delete;

    // The shared pointer's reference counts beside the object.
    static constexpr std::size_t ControlBlockBytes = 16;

    TextProperties Properties;

private:
    Meter& meter_;
    std::size_t bytes_;
};

namespace {

// How far ahead Push looks for an unchanged object after objects were removed; beyond it a
// changed run is stored as new copies, which only costs memory.
constexpr std::size_t MatchLookahead = 64;

} // namespace

UndoHistory::UndoHistory(std::size_t memoryLimit)
    : meter_(std::make_unique<Meter>()), memoryLimit_(memoryLimit) {}

UndoHistory::~UndoHistory() {
    // The stored objects report to the meter as they go, so they must go first.
    steps_.clear();
    current_.clear();
}

UndoHistory::StoredPtr UndoHistory::Store(const TextObject& object) {
    return std::make_shared<const Stored>(object, *meter_);
}

std::size_t UndoHistory::ListBytes(const Step& step) {
    std::size_t bytes =
        sizeof(Step) + (step.Before.capacity() + step.After.capacity()) * sizeof(StoredPtr);
    // A new background counts once, with the step that brought it; the state before holds the
    // other one.
    if (step.BackgroundAfter.Share() != step.BackgroundBefore.Share()) {
        bytes += step.BackgroundAfter.size() * sizeof(GeoElement);
    }
    return bytes;
}

void UndoHistory::Reset(const std::vector<TextObject>& objects, SharedGeometryList background) {
    background_ = std::move(background);
    steps_.clear();
    stepBytes_ = 0;
    current_.clear();
    current_.reserve(objects.size());
    for (const TextObject& object : objects) {
        current_.push_back(Store(object));
    }
    position_ = 0;
    // Ids only grow, so a state made after this never matches an earlier clean id, and the new
    // base counts as saved.
    baseId_ = nextId_++;
    cleanId_ = baseId_;
}

bool UndoHistory::DiffersFrom(const std::vector<TextObject>& objects) const {
    if (objects.size() != current_.size()) {
        return true;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!SameProperties(current_[i]->Properties, objects[i])) {
            return true;
        }
    }
    return false;
}

void UndoHistory::Push(const std::vector<TextObject>& objects) {
    Push(objects, background_);
}

void UndoHistory::Push(const std::vector<TextObject>& objects, SharedGeometryList background) {
    // The redo steps go first; their objects leave the meter as their last pointer is dropped.
    while (steps_.size() > position_) {
        stepBytes_ -= ListBytes(steps_.back());
        steps_.pop_back();
    }
    const std::size_t oldCount = current_.size();
    const std::size_t newCount = objects.size();
    std::size_t prefix = 0;
    while (prefix < oldCount && prefix < newCount &&
           SameProperties(current_[prefix]->Properties, objects[prefix])) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // The suffix stops at the prefix, so the two never overlap: old A B C D and new A X C D give
    // prefix 1, suffix 2, Before [B] and After [X].
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           SameProperties(current_[oldCount - 1 - suffix]->Properties,
                          objects[newCount - 1 - suffix])) {
        ++suffix;
    }

    Step step;
    step.Start = prefix;
    step.Id = nextId_++;
    step.BackgroundBefore = background_;
    step.BackgroundAfter = std::move(background);
    background_ = step.BackgroundAfter;
    const std::size_t oldEnd = oldCount - suffix;
    const std::size_t newEnd = newCount - suffix;
    step.Before.assign(current_.begin() + static_cast<std::ptrdiff_t>(prefix),
                       current_.begin() + static_cast<std::ptrdiff_t>(oldEnd));
    step.After.reserve(newEnd - prefix);
    // Walk the replaced run beside the new one so objects that merely moved (after a removal in
    // the middle) are shared instead of copied.
    std::size_t old = prefix;
    for (std::size_t k = prefix; k < newEnd; ++k) {
        // Removable is how many more old objects than new ones remain, so the scan may skip at
        // most that many, capped at MatchLookahead. With old A B C D X, new A C D Y and prefix 1,
        // C skips B and is shared, D is shared, and Y finds no match and is stored anew.
        const std::size_t removable =
            (oldEnd - old) > (newEnd - k) ? (oldEnd - old) - (newEnd - k) : 0;
        const std::size_t last = std::min(oldEnd, old + 1 + std::min(removable, MatchLookahead));
        std::size_t match = old;
        while (match < last && !SameProperties(current_[match]->Properties, objects[k])) {
            ++match;
        }
        if (match < last) {
            step.After.push_back(current_[match]);
            // Matching resumes past the match, so old objects are reused in order and none of them
            // twice.
            old = match + 1;
        } else {
            step.After.push_back(Store(objects[k]));
        }
    }

    current_.erase(current_.begin() + static_cast<std::ptrdiff_t>(prefix),
                   current_.begin() + static_cast<std::ptrdiff_t>(oldEnd));
    current_.insert(current_.begin() + static_cast<std::ptrdiff_t>(prefix), step.After.begin(),
                    step.After.end());
    // ListBytes counts capacity, so the list is trimmed before it is counted.
    step.Before.shrink_to_fit();
    stepBytes_ += ListBytes(step);
    steps_.push_back(std::move(step));
    position_ = steps_.size();
    DropOldSteps();
}

void UndoHistory::DropOldSteps() {
    // The loop stops at position 0, so the current state stays even when it alone passes the
    // limit.
    while (position_ > 0 && MemoryBytes() > memoryLimit_) {
        // The state the dropped step led to becomes the base, so CurrentId at position 0 still
        // names it and AtClean stays right.
        baseId_ = steps_.front().Id;
        stepBytes_ -= ListBytes(steps_.front());
        steps_.pop_front();
        --position_;
    }
}

std::vector<std::size_t> UndoHistory::Undo(std::vector<TextObject>& objects) {
    if (!CanUndo()) {
        return {};
    }
    const Step& step = steps_[position_ - 1];
    const auto start = current_.begin() + static_cast<std::ptrdiff_t>(step.Start);
    current_.erase(start, start + static_cast<std::ptrdiff_t>(step.After.size()));
    current_.insert(current_.begin() + static_cast<std::ptrdiff_t>(step.Start), step.Before.begin(),
                    step.Before.end());
    background_ = step.BackgroundBefore;
    --position_;
    // Removed and inserted are seen from the live list: undo removes the After run and inserts the
    // Before run.
    return Restore(objects, step.Start, step.After.size(), step.Before.size());
}

std::vector<std::size_t> UndoHistory::Redo(std::vector<TextObject>& objects) {
    if (!CanRedo()) {
        return {};
    }
    const Step& step = steps_[position_];
    const auto start = current_.begin() + static_cast<std::ptrdiff_t>(step.Start);
    current_.erase(start, start + static_cast<std::ptrdiff_t>(step.Before.size()));
    current_.insert(current_.begin() + static_cast<std::ptrdiff_t>(step.Start), step.After.begin(),
                    step.After.end());
    background_ = step.BackgroundAfter;
    ++position_;
    return Restore(objects, step.Start, step.Before.size(), step.After.size());
}

std::vector<std::size_t> UndoHistory::Restore(std::vector<TextObject>& objects, std::size_t start,
                                              std::size_t removed, std::size_t inserted) const {
    // The live objects matched the state before the move when their count fits the step; then
    // the objects outside the step keep their place and geometry. Anything else is rebuilt.
    const bool aligned = objects.size() + inserted == current_.size() + removed;
    std::vector<TextObject> restored(current_.size());
    std::vector<std::size_t> changed;
    for (std::size_t k = 0; k < current_.size(); ++k) {
        TextObject* previous = nullptr;
        // For example, with five live objects and seven stored, undoing a step that deleted two at
        // Start 1 (removed 0, inserted 2) is aligned. Then k 0 takes objects[0], k 3 to 6 take
        // objects[1] to [4], and k 1 and 2 are rebuilt.
        if (aligned && k < start) {
            previous = &objects[k];
        } else if (aligned && k >= start + inserted) {
            previous = &objects[k - inserted + removed];
        }
        const TextProperties& properties = current_[k]->Properties;
        if (previous != nullptr && SameProperties(properties, *previous)) {
            // Moving keeps the object's geometry, so it needs no new layout.
            restored[k] = std::move(*previous);
        } else {
            // The object is rebuilt from the stored properties on a default object, and its
            // position is returned so the caller lays it out.
            ApplyProperties(properties, restored[k]);
            changed.push_back(k);
        }
        restored[k].Selected = FlagOff;
    }
    objects = std::move(restored);
    return changed;
}

std::size_t UndoHistory::MemoryBytes() const {
    // The meter covers every stored object once, however many lists share it; the lists and
    // current_'s own slots are added to it.
    return meter_->Bytes + stepBytes_ + current_.capacity() * sizeof(StoredPtr);
}

std::size_t UndoHistory::SnapshotBytes() const {
    // Each object is counted in full, as if nothing were shared, for comparing with MemoryBytes.
    std::size_t bytes = current_.size() * sizeof(StoredPtr);
    for (const StoredPtr& stored : current_) {
        bytes += vexo::MemoryBytes(stored->Properties) + Stored::ControlBlockBytes;
    }
    return bytes;
}

} // namespace vexo
