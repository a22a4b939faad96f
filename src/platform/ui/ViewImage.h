#pragma once
// A view drawn into a picture, as the platform renders a view's layer into an image context: the view's bounds at
// the given scale, transparent where nothing is drawn. Drawn are background colours and the pictures of image views
// (placed by their content mode: scale to fill, aspect fit, aspect fill, else centred at their size), the view
// first, then its subviews in order; hidden and fully transparent views are left out, alpha is blended down the tree,
// and a view that clips to its bounds clips what it holds. Text and recorded drawing are not painted: the headless
// toolkit has no glyphs. Main thread only.

#include <memory>

namespace plat {

class Image;
class View;

std::shared_ptr<Image> renderViewImage(const View& view, double scale = 1.0);

}  // namespace plat
