// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// field_mapping.h: how the field, laid out in twips, fills a window or a page of any size.
#pragma once

#include <algorithm>

#include "arrangements.h"
#include "layout.h"
#include "pixels.h"

namespace kyoso {

// Where everything is drawn in a client area: the arrangement that suits its shape, one scale
// for everything on the field (places, sizes, type and strokes), the field as large as its region
// allows and centred there with the field colour in the margins, and the band of results and
// buttons at touch size. The game itself still runs in twips; only what is drawn is mapped.
class FieldMapping {
public:
    // The classic arrangement at its reference size, 15 twips to the logical pixel, in the
    // window's corner.
    FieldMapping() = default;

    // The arrangement for a client area of `client` logical pixels, and the largest scale at
    // which its field fits there: upright where the client is taller than it is wide;
    // sideways where it is wider but smaller than the field's reference size, at which the
    // classic arrangement's smallest text would read under 12 pixels; classic otherwise.
    static FieldMapping Fitting(PixelSize client);

    // The least client areas every arrangement is laid out for, held either way: in either,
    // and in any larger, every item lies inside, every text reads at 12 pixels or more and every
    // button of the band is at least 44 by 44, 8 from the next.
    static constexpr PixelSize LeastUpright{320, 480};
    static constexpr PixelSize LeastSideways{480, 320};

    // The least client area the field is laid out for at a width of `width`: a front end that
    // cannot scroll keeps its client no smaller.
    static PixelSize LeastFor(int width) {
        return {LeastUpright.width,
                width < LeastSideways.width ? LeastUpright.height : LeastSideways.height};
    }

    // The size to lay the field out at, for a front end that scrolls, in a client area of
    // `client`: the client itself, or a taller one where the client is lower than the least held
    // the way its width allows (upright where it is narrower than the least sideways), so that
    // the field is never smaller than the least and only ever scrolls up and down. At 400% zoom a
    // window of 1280 by 720 is laid out as a phone of 320 by 480.
    static PixelSize LaidOutSize(PixelSize client) {
        return {client.width, std::max(client.height, LeastFor(client.width).height)};
    }

    // The whole classic field at 15 twips to the logical pixel.
    static PixelSize ReferenceSize() {
        return FieldMapping().size(FieldExtent.width, FieldExtent.height);
    }

    Arrangement arrangement() const { return table().arrangement; }
    const ArrangementTable& table() const { return Arrangements[static_cast<int>(arrangement_)]; }
    double scale() const { return scale_; }

    // The pixel nearest to a point of the race's field: where a runner at Left `left` and Top
    // `top` has its picture's top-left corner.
    PixelPoint point(double left, double top) const {
        return table().upright ? inField(top, left) : inField(left, top);
    }
    // A length of the field.
    PixelSize size(double width, double height) const {
        return {NearestPixel(width * pixelsPerTwip()), NearestPixel(height * pixelsPerTwip())};
    }
    // A rectangle of the field as the arrangement shows it, placed by its corner and sized on its
    // own, so that items of one size stay one size wherever they stand.
    PixelRect rect(const TwipRect& r) const {
        const PixelPoint corner = inField(r.left, r.top);
        const PixelSize extent = size(r.width, r.height);
        return {corner.x, corner.y, extent.width, extent.height};
    }
    // Where the item at `where` is drawn.
    PixelRect box(ItemRow where) const { return box(PlacementOf(table(), where)); }
    // Where what stands at `placement` is drawn.
    PixelRect box(const Placement& placement) const {
        if (placement.region == Placement::Region::Field) {
            return rect(placement.place);
        }
        const TwipRect& r = placement.place;
        const bool band = placement.region == Placement::Region::Band;
        return {NearestPixel((band ? bandX_ : middleX_) + r.left / TwipsPerPixel),
                NearestPixel((band ? bandY_ : middleY_) + r.top / TwipsPerPixel),
                NearestPixel(r.width / TwipsPerPixel), NearestPixel(r.height / TwipsPerPixel)};
    }
    // The face the item at `where` is drawn in: the field's type at the field's scale (a face of
    // 12 points at the reference size is 24 points at 2), the band's at touch size; the window's
    // own face where the item has none; over the field's middle as in the band.
    Face face(ItemRow where) const { return face(PlacementOf(table(), where)); }
    // The face of what stands at `placement`.
    Face face(const Placement& placement) const {
        const Face& own = placement.drawnFace();
        return placement.region == Placement::Region::Field ? face(own) : own;
    }
    // A face of the field at its scale.
    Face face(const Face& reference) const { return {reference.points * scale_, reference.bold}; }
    // The stroke of the border of the item at `where`, if it has one: a pixel at the reference
    // size, scaled with the field on it, a pixel in the band.
    int border(ItemRow where) const {
        return PlacementOf(table(), where).region == Placement::Region::Field ? stroke(1) : 1;
    }
    // A stroke `referencePixels` wide at the reference size; never thinner than a pixel.
    int stroke(int referencePixels) const {
        return std::max(1, NearestPixel(referencePixels * scale_));
    }
    // The side of a runner's square picture.
    int runnerSide() const { return size(RunnerTwips, RunnerTwips).width; }

    // Where a line is drawn: its stroke, LinePixels wide at the reference size, centred on the
    // line from its top to its bottom; across the screen where the race runs upright.
    PixelRect line(const LineItem& item) const {
        const int width = stroke(LinePixels);
        const PixelPoint from = point(item.x, item.top);
        const PixelPoint to = point(item.x, item.bottom);
        if (table().upright) {
            return {from.x, from.y - width / 2, to.x - from.x, width};
        }
        return {from.x - width / 2, from.y, width, to.y - from.y};
    }

    bool operator==(const FieldMapping&) const = default;

private:
    FieldMapping(Arrangement arrangement, double scale, double originX, double originY,
                 double bandX, double bandY, double middleX, double middleY)
        : arrangement_(arrangement),
          scale_(scale),
          originX_(originX),
          originY_(originY),
          bandX_(bandX),
          bandY_(bandY),
          middleX_(middleX),
          middleY_(middleY) {}

    double pixelsPerTwip() const { return scale_ / TwipsPerPixel; }
    // The pixel nearest to a point of the field as the arrangement shows it.
    PixelPoint inField(double x, double y) const {
        return {NearestPixel(originX_ + x * pixelsPerTwip()),
                NearestPixel(originY_ + y * pixelsPerTwip())};
    }

    Arrangement arrangement_ = Arrangement::Classic;
    double scale_ = 1;
    // Where the field's twip (0, 0) falls in the client area, in logical pixels.
    double originX_ = 0;
    double originY_ = 0;
    // Where the band's top-left corner falls.
    double bandX_ = 0;
    double bandY_ = 0;
    // The middle of the field's region.
    double middleX_ = 0;
    double middleY_ = 0;
};

inline FieldMapping FieldMapping::Fitting(PixelSize client) {
    const PixelSize reference = ReferenceSize();
    const Arrangement arrangement =
        client.height > client.width                                         ? Arrangement::Upright
        : client.width < reference.width || client.height < reference.height ? Arrangement::Sideways
                                                                             : Arrangement::Classic;
    const ArrangementTable& table = Arrangements[static_cast<int>(arrangement)];
    // The field's region: the client area but for the band.
    double regionWidth = client.width;
    double regionHeight = client.height;
    double bandX = 0;
    double bandY = 0;
    if (table.band == ArrangementTable::Band::Below) {
        regionHeight -= table.bandHeight;
        bandX = (client.width - table.bandWidth) / 2.0;
        bandY = regionHeight;
    } else if (table.band == ArrangementTable::Band::Right) {
        regionWidth -= table.bandWidth;
        bandX = regionWidth;
        bandY = (client.height - table.bandHeight) / 2.0;
    }
    const double width = table.field.width / TwipsPerPixel;
    const double height = table.field.height / TwipsPerPixel;
    const double scale = std::min(regionWidth / width, regionHeight / height);
    return FieldMapping(
        arrangement, scale,
        (regionWidth - width * scale) / 2 - table.field.left * scale / TwipsPerPixel,
        (regionHeight - height * scale) / 2 - table.field.top * scale / TwipsPerPixel, bandX, bandY,
        regionWidth / 2, regionHeight / 2);
}

}  // namespace kyoso
