// The Tovk library's maths unit: only the polynomial list container is used,
// and only by the unit's own start and finish steps.
#pragma once

#include <memory>
#include <vector>

namespace tovk {

// Anything a TObjectList can hold.
class TMathObject {
public:
    virtual ~TMathObject() = default;
};

// A list of objects that frees them with itself when it owns them.
class TObjectList {
public:
    explicit TObjectList(bool ownsObjects) : ownsObjects_(ownsObjects) {}
    ~TObjectList();
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    void Add(TMathObject* item) { items_.push_back(item); }
    int Count() const { return static_cast<int>(items_.size()); }
    TMathObject* Get(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    bool OwnsObjects() const { return ownsObjects_; }

private:
    std::vector<TMathObject*> items_;
    bool ownsObjects_;
};

class TPolynomList {
public:
    // ownsObjects: whether the list frees its items.
    explicit TPolynomList(bool ownsObjects) : list_(std::make_unique<TObjectList>(ownsObjects)) {}

    TObjectList& List() { return *list_; }
    const TObjectList& List() const { return *list_; }

private:
    std::unique_ptr<TObjectList> list_;
};

// The unit's two lists, which do not own their items: created by
// InitializeMaths, freed by FinalizeMaths (or at exit).
extern std::unique_ptr<TPolynomList> PolynomList1;
extern std::unique_ptr<TPolynomList> PolynomList2;

void InitializeMaths();
void FinalizeMaths();

} // namespace tovk
