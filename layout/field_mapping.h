// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// field_mapping.h: how the field, laid out in twips, fills a window of any size.
#pragma once

#include <algorithm>

#include "layout.h"
#include "pixels.h"

namespace kyoso {

// One scale for everything on the field: places, sizes, type and strokes. The field keeps its
// shape, as large as the window's client area allows, centred there with the field colour in
// the margins. The game itself still runs in twips; only what is drawn is scaled.
class FieldMapping {
public:
    // The field at its reference size, 15 twips to the logical pixel, in the window's corner.
    FieldMapping() = default;

    // The largest scale at which the whole field fits `client` (logical pixels), centred there.
    static FieldMapping Fitting(PixelSize client) {
        const PixelSize reference = ReferenceSize();
        const double scale = std::min(static_cast<double>(client.width) / reference.width,
                                      static_cast<double>(client.height) / reference.height);
        return FieldMapping(scale, (client.width - reference.width * scale) / 2,
                            (client.height - reference.height * scale) / 2);
    }

    // The whole field at 15 twips to the logical pixel.
    static PixelSize ReferenceSize() {
        return FieldMapping().size(FieldExtent.width, FieldExtent.height);
    }

    double scale() const { return scale_; }

    // The pixel nearest to a point of the field.
    PixelPoint point(double left, double top) const {
        return {NearestPixel(originX_ + left * pixelsPerTwip()),
                NearestPixel(originY_ + top * pixelsPerTwip())};
    }
    PixelSize size(double width, double height) const {
        return {NearestPixel(width * pixelsPerTwip()), NearestPixel(height * pixelsPerTwip())};
    }
    // Placed by its corner and sized on its own, so that items of one size stay one size
    // wherever they stand.
    PixelRect rect(const TwipRect& r) const {
        const PixelPoint corner = point(r.left, r.top);
        const PixelSize extent = size(r.width, r.height);
        return {corner.x, corner.y, extent.width, extent.height};
    }
    // Type at the field's scale: a face of 12 points at the reference size is 24 points at 2.
    Face face(const Face& reference) const { return {reference.points * scale_, reference.bold}; }
    // A stroke `referencePixels` wide at the reference size; never thinner than a pixel.
    int stroke(int referencePixels) const {
        return std::max(1, NearestPixel(referencePixels * scale_));
    }

    bool operator==(const FieldMapping&) const = default;

private:
    FieldMapping(double scale, double originX, double originY)
        : scale_(scale), originX_(originX), originY_(originY) {}

    double pixelsPerTwip() const { return scale_ / TwipsPerPixel; }

    double scale_ = 1;
    // Where the field's top-left corner falls in the client area, in logical pixels.
    double originX_ = 0;
    double originY_ = 0;
};

}  // namespace kyoso
