/*
 * Links and unlinks nodes of intrusive singly linked lists through a pointer to the head pointer,
 * so the first node is handled like any other by rewriting the link that points at it. The two
 * swaps reorder a node with a neighbour in place, and DeleteLinkedList frees a whole list.
 */
#include "platform/WEXLinkedList.h"

void WEXLinkedList::InstallFirst(WEXLinkedList **head) {
    next = *head;
    *head = this;
}

void WEXLinkedList::InstallLast(WEXLinkedList **head) {
    next = nullptr;
    WEXLinkedList **link = head;
    while (*link)
        link = &(*link)->next;
    *link = this;
}

void WEXLinkedList::Remove(WEXLinkedList **head) {
    for (WEXLinkedList **link = head; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            break;
        }
    }
    next = nullptr;
}

// Head→A→B→C with B.MoveForward: the first pass finds A.next == B, so A.next = C, B.next = A and
// the head becomes B. A first node, or one not on the list, stays where it is.
void WEXLinkedList::MoveForward(WEXLinkedList **head) {
    // Find the link that points at our predecessor.
    for (WEXLinkedList **link = head; *link && *link != this; link = &(*link)->next) {
        WEXLinkedList *pred = *link;
        if (pred->next == this) {
            pred->next = next;
            next = pred;
            *link = this;
            return;
        }
    }
}

void WEXLinkedList::MoveBack(WEXLinkedList **head) {
    if (!next)
        return;
    for (WEXLinkedList **link = head; *link; link = &(*link)->next) {
        if (*link == this) {
            WEXLinkedList *succ = next;
            next = succ->next;
            succ->next = this;
            *link = succ;
            return;
        }
    }
}

int WEXLinkedList::Count() const {
    int n = 0;
    for (const WEXLinkedList *node = this; node; node = node->next)
        n++;
    return n;
}

void WEXLinkedList::DeleteLinkedList(WEXLinkedList **head) {
    WEXLinkedList *node = *head;
    while (node) {
        WEXLinkedList *following = node->next;
        delete node;
        node = following;
    }
    *head = nullptr;
}
