#pragma once
// Addresses of the map: the page in the application's resources and the tile
// server it draws from. Both can be pointed elsewhere for tests and offline
// runs through the environment:
//   VELOMO_MAP_TILE_URL   Leaflet tile URL template, default
//                         "https://tile.openstreetmap.org/{z}/{x}/{y}.png"
//   VELOMO_MAP_CHECK_URL  page the internet check requests; default: the home
//                         page of the tile server ("https://tile.openstreetmap.org/")

#include <QUrl>

QString pmMapTileUrl();
QUrl pmMapCheckUrl();
// "qrc:/map/map.html?tiles=<tile URL>"
QUrl pmMapPageUrl();
