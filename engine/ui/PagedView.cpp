/*
 * Shows the child whose index equals currentPage and hides the rest, on a page change or when the
 * view is enabled.
 */
#include "engine/ui/PagedView.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine
{

int PagedView::pages() const
{
    return pageCount > 0 ? pageCount : static_cast<int>(gameObject()->children().size());
}

void PagedView::setPage(int page)
{
    // With no pages the upper bound stays at 0, since std::clamp needs low <= high; with three
    // pages, asking for 5 gives 2.
    const int next = std::clamp(page, 0, std::max(pages() - 1, 0));
    if (next == currentPage)
    {
        return;
    }
    currentPage = next;
    show();
    if (onPageChanged)
    {
        onPageChanged(currentPage);
    }
}

void PagedView::onEnable()
{
    currentPage = std::clamp(currentPage, 0, std::max(pages() - 1, 0));
    show();
}

void PagedView::show()
{
    const auto& children = gameObject()->children();
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const bool visible = static_cast<int>(i) == currentPage;
        if (children[i]->activeSelf() != visible)
        {
            children[i]->setActive(visible);
        }
    }
}

} // namespace engine
