// Base of intrusive singly linked lists. A list is a head pointer owned by its
// user; a node is on at most one list and is deleted through its destructor.
#pragma once

class WEXLinkedList {
public:
    WEXLinkedList() = default;
    virtual ~WEXLinkedList() = default;

    void InstallFirst(WEXLinkedList **head);
    void InstallLast(WEXLinkedList **head);
    void Remove(WEXLinkedList **head);       // next is cleared in every case
    void MoveForward(WEXLinkedList **head);  // swaps with the predecessor
    void MoveBack(WEXLinkedList **head);     // swaps with the successor
    int Count() const;                       // from this node to the end
    WEXLinkedList *GetNext() const { return next; }

    static void DeleteLinkedList(WEXLinkedList **head);

    WEXLinkedList *next = nullptr;
};
