#pragma once
// The demo server's "sellerService": the partner merchants in Beijing (110100), Shanghai (310100) and Shenzhen
// (440300) with their products and positions, listed by city and keyword with their distances, and one by one.

namespace demo {

class ApiServer;
class WorldStore;

void addSellerService(ApiServer& api, WorldStore& world);

}  // namespace demo
