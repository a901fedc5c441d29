#pragma once
// Membership in a short list (colours, ids, group numbers): a plain walk, which at these sizes
// beats any lookup structure and allocates nothing.
#include <algorithm>
#include <iterator>

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}
