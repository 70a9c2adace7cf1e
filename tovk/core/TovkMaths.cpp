/*
 * Creates and releases two global lists that leave their items alone; a TObjectList deletes its
 * items only when it was told to own them.
 */
#include "TovkMaths.h"

namespace tovk {

std::unique_ptr<TPolynomList> PolynomList1;
std::unique_ptr<TPolynomList> PolynomList2;

TObjectList::~TObjectList() {
    if (ownsObjects_)
        for (TMathObject* item : items_)
            delete item;
}

void InitializeMaths() {
    PolynomList1 = std::make_unique<TPolynomList>(false);
    PolynomList2 = std::make_unique<TPolynomList>(false);
}

void FinalizeMaths() {
    PolynomList1.reset();
    PolynomList2.reset();
}

} // namespace tovk
