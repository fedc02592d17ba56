// The undo history of the text objects and the background drawing. Each step is stored as the run
// of objects it replaced and the run that replaced it; the objects themselves are immutable copies
// of their properties, shared by every step and state that holds them unchanged, so a step that
// edits one object of a thousand costs one object. The background drawing is an immutable shared
// list, so a step that replaces it holds the old and the new list, never a copy. The history keeps
// the state at its position whole, which makes comparing with the live objects and undoing cheap.
// The text objects' geometry is never stored.
//
// A state is known by an id; the project is unmodified while the position holds the id recorded
// at the last save or open, so undoing past a save shows the project as changed and redoing back
// to it shows it as saved again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/editor/text_properties.h"
#include "core/geometry/shared_geometry_list.h"
#include "core/geometry/text_object.h"

namespace vexo {

class UndoHistory {
public:
    static constexpr std::size_t DefaultMemoryLimit = 256u * 1024u * 1024u;

    // Beyond memoryLimit bytes the oldest steps are dropped; the current state always stays.
    explicit UndoHistory(std::size_t memoryLimit = DefaultMemoryLimit);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Starts a new history whose only state is objects with background; that state counts as
    // saved.
    void Reset(const std::vector<TextObject>& objects, SharedGeometryList background = {});
    // Records objects as a new step after the current position; the redo steps are dropped. The
    // first form keeps the background of the current state, the second records a new one.
    void Push(const std::vector<TextObject>& objects);
    void Push(const std::vector<TextObject>& objects, SharedGeometryList background);
    // Whether objects differ from the state at the position (Elements and Selected not compared).
    bool DiffersFrom(const std::vector<TextObject>& objects) const;

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }

    // Move one step and make objects match the state there, every object deselected. Objects whose
    // properties already match keep their geometry; the positions of the others, which need a new
    // layout, are returned. Nothing happens (and nothing is returned) when there is no such step.
    // The background of the state is then Background().
    std::vector<std::size_t> Undo(std::vector<TextObject>& objects);
    std::vector<std::size_t> Redo(std::vector<TextObject>& objects);
    // The background drawing of the state at the position.
    const SharedGeometryList& Background() const { return background_; }

    // The state at the position is the one last saved or opened.
    void MarkClean() { cleanId_ = CurrentId(); }
    bool AtClean() const { return cleanId_ == CurrentId(); }

    std::size_t StepCount() const { return steps_.size(); }
    std::size_t Position() const { return position_; }
    // Bytes held by the history: the stored objects and the lists that refer to them.
    std::size_t MemoryBytes() const;
    // Bytes one whole snapshot of the current state would take without any sharing.
    std::size_t SnapshotBytes() const;

private:
    struct Meter {
        std::size_t Bytes = 0;
    };
    struct Stored;
    using StoredPtr = std::shared_ptr<const Stored>;
    struct Step {
        std::size_t Start = 0;
        std::vector<StoredPtr> Before; // the objects the step replaced, from Start on
        std::vector<StoredPtr> After;  // the objects that replaced them
        // The background before and after; the same list when the step left it alone.
        SharedGeometryList BackgroundBefore;
        SharedGeometryList BackgroundAfter;
        std::uint64_t Id = 0; // of the state the step leads to
    };

    StoredPtr Store(const TextObject& object);
    std::uint64_t CurrentId() const { return position_ == 0 ? baseId_ : steps_[position_ - 1].Id; }
    static std::size_t ListBytes(const Step& step);
    std::vector<std::size_t> Restore(std::vector<TextObject>& objects, std::size_t start,
                                     std::size_t removed, std::size_t inserted) const;
    void DropOldSteps();

    // Declared first so it outlives every stored object, whose destructors report to it.
    std::unique_ptr<Meter> meter_;
    std::size_t memoryLimit_;
    std::vector<StoredPtr> current_; // the state at position_
    SharedGeometryList background_;  // likewise
    std::deque<Step> steps_;
    std::size_t position_ = 0; // steps applied; the current state is position_
    std::size_t stepBytes_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t baseId_ = 0; // the state before the oldest kept step
    std::uint64_t cleanId_ = 0;
};

} // namespace vexo
