#pragma once
// A row of pages, one shown at a time: its children are the pages, in order. setPage clamps to the pages
// there are, shows that page's child and hides the others, and raises onPageChanged when the page changes.
// A horizontal swipe across the view turns the page (UiEvents): leftwards to the next, rightwards back;
// page buttons call nextPage/previousPage.
#include "engine/core/Component.h"

#include <functional>

namespace engine
{

class PagedView : public Behaviour<PagedView>
{
public:
    static constexpr float kSwipeDistance = 60.0f; // reference pixels

    int pageCount = 0; // 0: one page per child
    int currentPage = 0;
    bool interactable = true;
    std::function<void(int)> onPageChanged;

    int pages() const;
    void setPage(int page);
    void nextPage() { setPage(currentPage + 1); }
    void previousPage() { setPage(currentPage - 1); }

    void onEnable() override;

private:
    void show();
};

} // namespace engine
