// The map page the application drives by script. It offers four functions:
//   addPathPoint(lat, lon)  append a point to the track being built
//   drawPath()              show the points added since the previous
//                           drawPath() as the track (none: no track)
//   setZoom(level)          set the zoom level
//   mapSetCenter(lat, lon)  centre the map there; answers "1"
// They work in any order, before any tile has arrived and without tiles.
// A point at (0, 0) or one that is not a number has no position: it is left
// out of the track, and centring on it keeps the view.
// The tile URL comes from the page's "tiles" query parameter.
(function () {
  'use strict';

  var params = new URLSearchParams(window.location.search);
  var tileUrl = params.get('tiles') || 'https://tile.openstreetmap.org/{z}/{x}/{y}.png';

  var map = L.map('map', {
    preferCanvas: true,
    zoomControl: true,
    attributionControl: true,
    fadeAnimation: false,
    zoomAnimation: false,
    markerZoomAnimation: false
  }).setView([0, 0], 2);

  L.tileLayer(tileUrl, {
    maxZoom: 19,
    attribution: '&copy; <a href="https://www.openstreetmap.org/copyright">OpenStreetMap</a> contributors'
  }).addTo(map);

  var renderer = L.canvas({ padding: 0.5 });
  var pending = [];
  var track = null;
  var marker = L.circleMarker([0, 0], {
    renderer: renderer, radius: 7, weight: 3, color: '#ffffff',
    fillColor: '#e8452c', fillOpacity: 1, interactive: false
  });

  function hasPosition(lat, lon) {
    return isFinite(lat) && isFinite(lon) && !(lat === 0 && lon === 0);
  }

  window.addPathPoint = function (lat, lon) {
    if (hasPosition(lat, lon))
      pending.push([lat, lon]);
  };

  window.drawPath = function () {
    var points = pending;
    pending = [];
    if (track) {
      map.removeLayer(track);
      track = null;
    }
    if (points.length === 0)
      return;
    track = L.polyline(points, {
      renderer: renderer, color: '#1e6fd9', weight: 4, opacity: 0.9, interactive: false
    }).addTo(map);
    map.setView(track.getBounds().getCenter(), map.getZoom(), { animate: false });
  };

  window.setZoom = function (level) {
    map.setZoom(level, { animate: false });
  };

  window.mapSetCenter = function (lat, lon) {
    if (hasPosition(lat, lon)) {
      map.setView([lat, lon], map.getZoom(), { animate: false });
      marker.setLatLng([lat, lon]);
      if (!map.hasLayer(marker))
        marker.addTo(map);
    }
    return '1';
  };

  // Read back by the tests and the diagnostics: the track shown, the view.
  window.velomoTrack = function () {
    return track ? track.getLatLngs().map(function (p) { return [p.lat, p.lng]; }) : [];
  };
  window.velomoView = function () {
    var c = map.getCenter();
    return { lat: c.lat, lon: c.lng, zoom: map.getZoom() };
  };

  window.addEventListener('resize', function () { map.invalidateSize({ animate: false }); });
})();
