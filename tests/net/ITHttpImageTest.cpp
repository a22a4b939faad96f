/*
 * Tests the address builders of ITHttpImage, which put a size folder from a per-kind table, chosen
 * by index, under the configured host's files path. The merchant helpers choose that index from
 * the current screen. Names are percent-encoded as a single path segment, and names containing
 * separators or ".." give an empty address. Plain http addresses pass through unchanged.
 */
#include <gtest/gtest.h>

#include "net/ITHttpImage.h"
#include "platform/ui/Screen.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

TEST(HttpImage, AddressesFollowTheFolderAndSizeTables) {
  // The host and port come from the app settings, and every expected address below is built on the
  // files prefix.
  TestApp t(std::map<std::string, std::string>{{"server.host", "img.example.test"}, {"server.port", "8080"}});
  const std::string files = "http://img.example.test:8080/files/";
  struct Case {
    // Each builder takes the file name and a size index. An index outside its kind's table,
    // negative ones included, falls back to the folder without a size.
    std::string (*build)(std::string_view, int);
    const char* name;
    int size;
    std::string expected;
  };
  // The indexes mean different sizes per kind. For user pictures 0 is 100x100, 1 is 200x200 and 4
  // is 500x500, while for seller pictures 0 is 96x95 and 3 is 640x383.
  const Case cases[] = {
      {ITHttpImage::getImageUrlByFileName, "ab.jpg", 1, files + "user/200x200/ab.jpg"},
      {ITHttpImage::getImageUrlByFileName, "ab.jpg", 0, files + "user/100x100/ab.jpg"},
      {ITHttpImage::getImageUrlByFileName, "ab.jpg", 4, files + "user/500x500/ab.jpg"},
      {ITHttpImage::getImageUrlByFileName, "ab.jpg", 7, files + "user/ab.jpg"},
      {ITHttpImage::getImageUrlByFileName, "ab.jpg", -1, files + "user/ab.jpg"},
      {ITHttpImage::getCertificateUrlByFileName, "card.jpg", 2, files + "idcard/300x300/card.jpg"},
      {ITHttpImage::getCertificateUrlByFileName, "card.jpg", 5, files + "idcard/card.jpg"},
      {ITHttpImage::getImagesellerUrlByFileName, "s.jpg", 0, files + "seller/96x95/s.jpg"},
      {ITHttpImage::getImagesellerUrlByFileName, "s.jpg", 1, files + "seller/160x160/s.jpg"},
      {ITHttpImage::getImagesellerUrlByFileName, "s.jpg", 2, files + "seller/183x183/s.jpg"},
      {ITHttpImage::getImagesellerUrlByFileName, "s.jpg", 3, files + "seller/640x383/s.jpg"},
      {ITHttpImage::getImagesellerUrlByFileName, "s.jpg", 4, files + "seller/s.jpg"},
      {ITHttpImage::getImagesellerUrlByFileName, "s.jpg", 5, files + "seller/s.jpg"},
      // Names from the server stay one path segment.
      {ITHttpImage::getImageUrlByFileName, "头像 1.jpg", 1, files + "user/200x200/%E5%A4%B4%E5%83%8F%201.jpg"},
      {ITHttpImage::getImageUrlByFileName, "a?b#c%d.jpg", 7, files + "user/a%3Fb%23c%25d.jpg"},
      {ITHttpImage::getImageUrlByFileName, "../secret.jpg", 1, ""},
      {ITHttpImage::getImageUrlByFileName, "x/y.jpg", 1, ""},
      {ITHttpImage::getImagesellerUrlByFileName, "x\\y.jpg", 1, ""},
      {ITHttpImage::getCertificateUrlByFileName, "a..jpg", 1, ""},
      // Blank names and plain http addresses come back as they are; https is not recognised.
      {ITHttpImage::getImageUrlByFileName, "", 1, ""},
      {ITHttpImage::getImageUrlByFileName, " \n", 1, " \n"},
      {ITHttpImage::getImageUrlByFileName, "http://cdn.example.test/a.jpg", 1, "http://cdn.example.test/a.jpg"},
      {ITHttpImage::getImagesellerUrlByFileName, "http://x/../a.jpg", 3, "http://x/../a.jpg"},
      {ITHttpImage::getImageUrlByFileName, "https://cdn.example.test/a.jpg", 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.build(c.name, c.size), c.expected) << c.name << " @" << c.size;
}

TEST(HttpImage, MerchantPicturesFollowTheScreen) {
  // No port is configured here, yet the expected addresses still carry 8080.
  TestApp t(std::map<std::string, std::string>{{"server.host", "img.example.test"}});
  const std::string seller = "http://img.example.test:8080/files/seller/";
  struct Case {
    plat::UserInterfaceIdiom idiom;
    plat::Size screen;
    std::string thumbnail;
    std::string large;
  };
  // A phone with a 414x736 screen, in either orientation, gets the 183x183 thumbnail and the
  // full-size large picture. Smaller phones get 96x95 and 640x383, and so does any pad, even one
  // with the same screen size.
  const Case cases[] = {
      {plat::UserInterfaceIdiom::Phone, {414, 736}, seller + "183x183/m.jpg", seller + "m.jpg"},
      {plat::UserInterfaceIdiom::Phone, {736, 414}, seller + "183x183/m.jpg", seller + "m.jpg"},
      {plat::UserInterfaceIdiom::Phone, {375, 667}, seller + "96x95/m.jpg", seller + "640x383/m.jpg"},
      {plat::UserInterfaceIdiom::Phone, {320, 568}, seller + "96x95/m.jpg", seller + "640x383/m.jpg"},
      {plat::UserInterfaceIdiom::Pad, {768, 1024}, seller + "96x95/m.jpg", seller + "640x383/m.jpg"},
      {plat::UserInterfaceIdiom::Pad, {414, 736}, seller + "96x95/m.jpg", seller + "640x383/m.jpg"},
  };
  ITImage first;
  first.imageName = "m.jpg";
  ITImage second;
  second.imageName = "other.jpg";
  for (const auto& c : cases) {
    // The screen is shared state that the helpers read, so it is set before each case's calls.
    plat::Screen::current().setIdiom(c.idiom);
    plat::Screen::current().setSize(c.screen);
    EXPECT_EQ(ITHttpImage::getImageSellersizeFileName("m.jpg"), c.thumbnail) << c.screen.height;
    EXPECT_EQ(ITHttpImage::getImageSellerMaxsizeFileName("m.jpg"), c.large) << c.screen.height;
    // The array forms follow only the first image's name, so the second entry never shows in the
    // result. An empty list gives an empty address.
    EXPECT_EQ(ITHttpImage::getImageSellersizeFilearray({first, second}), c.thumbnail);
    EXPECT_EQ(ITHttpImage::getImageSellerMaxsizeFilearray({first, second}), c.large);
  }
  EXPECT_EQ(ITHttpImage::getImageSellersizeFilearray({}), "");
  EXPECT_EQ(ITHttpImage::getImageSellerMaxsizeFilearray({}), "");
}

}  // namespace
