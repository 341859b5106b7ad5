/*
 * Declares the settings of a grid layout and how they are read from templates. The setters only
 * store values; ApplyLayout reads them all afresh, so a change shows at the next layout. Describe
 * binds each template key to its field, with a FieldReader specialization for the padding and
 * EnumNames tables for the three enums. These specializations must be declared before anything
 * instantiates the templates that use them.
 */
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldReader.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

// Inner margins of a layout, in units. Template form: [left, right, top, bottom].
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Exactly four numbers are asked for, and they fill the struct in the order its members are
// declared: [1, 2, 3, 4] gives left 1, right 2, top 3, bottom 4. Reordering the members of
// RectOffset would change what templates mean.
template <>
struct FieldReader<RectOffset> {
    static void Read(const Json& value, RectOffset& out, LoadContext& ctx) {
        detail::ExpectArray(value, 4, 4, ctx);
        out = {detail::NumberAt(value, 0, ctx), detail::NumberAt(value, 1, ctx),
               detail::NumberAt(value, 2, ctx), detail::NumberAt(value, 3, ctx)};
    }
};

// Places the active children of its object in a grid of equal cells, filling rows (or columns)
// from a start corner. It does so every frame while it is live; switched off, it leaves the
// children where they are.
class GridLayoutGroup : public Behaviour {
  public:
    // The corner that holds the first child; the fill runs away from it in both directions.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Horizontal completes a row before starting the next, Vertical completes a column.
    enum class Axis { Horizontal, Vertical };
    // Flexible takes both counts from the rect's size. The fixed kinds set one count and derive
    // the other from the number of children.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    std::string_view TypeName() const override { return "GridLayoutGroup"; }

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 value) { cellSize_ = value; }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 value) { spacing_ = value; }
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset value) { padding_ = value; }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner value) { startCorner_ = value; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis value) { startAxis_ = value; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor value) { childAlignment_ = value; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint value) { constraint_ = value; }
    int constraintCount() const { return constraintCount_; }
    // Stored as given; ApplyLayout raises values below 1 to 1 and ignores the count when the
    // constraint is Flexible.
    void SetConstraintCount(int value) { constraintCount_ = value; }

    // Places the children now (the user-interface system calls it every frame while live).
    void ApplyLayout();

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        // The fields are bound directly, so loading a template doesn't pass through the setters.
        type.Field("padding", &GridLayoutGroup::padding_)
            .Field("cellSize", &GridLayoutGroup::cellSize_)
            .Field("spacing", &GridLayoutGroup::spacing_)
            .Field("startCorner", &GridLayoutGroup::startCorner_)
            .Field("startAxis", &GridLayoutGroup::startAxis_)
            .Field("childAlignment", &GridLayoutGroup::childAlignment_)
            .Field("constraint", &GridLayoutGroup::constraint_)
            .Field("constraintCount", &GridLayoutGroup::constraintCount_);
    }

  private:
    RectOffset padding_;
    Vec2 cellSize_{100, 100};
    Vec2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// The names are the spellings paired with the values, so a new enumerator needs an entry here too.
// std::pair deduces each literal as a const char*, which gives the entries one type despite their
// different lengths and lets std::array deduce its own.
template <>
struct EnumNames<GridLayoutGroup::Corner> {
    static constexpr std::array values{
        std::pair{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
        std::pair{"UpperRight", GridLayoutGroup::Corner::UpperRight},
        std::pair{"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
        std::pair{"LowerRight", GridLayoutGroup::Corner::LowerRight}};
};

template <>
struct EnumNames<GridLayoutGroup::Axis> {
    static constexpr std::array values{std::pair{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                       std::pair{"Vertical", GridLayoutGroup::Axis::Vertical}};
};

template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr std::array values{
        std::pair{"Flexible", GridLayoutGroup::Constraint::Flexible},
        std::pair{"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
        std::pair{"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}};
};

}  // namespace eng
