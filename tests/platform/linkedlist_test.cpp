/*
 * Checks WEXLinkedList as an intrusive singly linked list that is reached through a caller-owned
 * head pointer. Each method takes the head's address so it can change which node is first. Node
 * adds an id for checking order and a counter that its destructor bumps, which proves that
 * DeleteLinkedList destroys every node.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/WEXLinkedList.h"

namespace {

struct Node : WEXLinkedList {
    explicit Node(int i, int *deaths = nullptr) : id(i), deaths(deaths) {}
    // The base destructor is virtual, so deleting through a WEXLinkedList pointer reaches this
    // one.
    ~Node() override {
        if (deaths)
            ++*deaths;
    }
    int id;
    int *deaths;
};

std::vector<int> Ids(WEXLinkedList *head) {
    std::vector<int> ids;
    // The list ends at a null next pointer. An empty list gives an empty vector.
    for (auto *n = head; n; n = n->GetNext())
        ids.push_back(static_cast<Node *>(n)->id);
    return ids;
}

TEST(LinkedList, InstallMoveRemoveAndDelete) {
    int deaths = 0;
    WEXLinkedList *head = nullptr;
    auto *a = new Node(1, &deaths), *b = new Node(2, &deaths), *c = new Node(3, &deaths);
    a->InstallLast(&head);
    b->InstallLast(&head);
    c->InstallLast(&head);
    EXPECT_EQ(Ids(head), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(head->Count(), 3);

    // MoveForward swaps b with the node before it, which makes b the new head.
    b->MoveForward(&head);
    EXPECT_EQ(Ids(head), (std::vector<int>{2, 1, 3}));
    // MoveBack on the last node leaves the order unchanged.
    c->MoveBack(&head);  // last node: nothing
    EXPECT_EQ(Ids(head), (std::vector<int>{2, 1, 3}));
    b->MoveBack(&head);
    EXPECT_EQ(Ids(head), (std::vector<int>{1, 2, 3}));
    c->MoveForward(&head);
    EXPECT_EQ(Ids(head), (std::vector<int>{1, 3, 2}));

    c->Remove(&head);
    EXPECT_EQ(Ids(head), (std::vector<int>{1, 2}));
    // Remove clears the next pointer, so the node can be installed again.
    EXPECT_EQ(c->GetNext(), nullptr);
    c->InstallFirst(&head);
    EXPECT_EQ(Ids(head), (std::vector<int>{3, 1, 2}));

    // This deletes all three nodes and nulls the head.
    WEXLinkedList::DeleteLinkedList(&head);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(deaths, 3);
}

}  // namespace
