/*
 * Resolves the map addresses from the environment, with built-in defaults: the tile URL template,
 * the internet-check URL derived from the tile server, and the resource page URL that carries the
 * template as a query item.
 */
#include "map/MapUrls.h"

#include <QUrlQuery>

QString pmMapTileUrl()
{
    const QString env = qEnvironmentVariable("VELOMO_MAP_TILE_URL");
    return env.isEmpty() ? QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png") : env;
}

QUrl pmMapCheckUrl()
{
    const QString env = qEnvironmentVariable("VELOMO_MAP_CHECK_URL");
    if (!env.isEmpty())
        return QUrl(env);
    // The tile template's braces are not valid in a URL path: keep only the
    // scheme, host and port.
    const QString tiles = pmMapTileUrl();
    const qsizetype pathStart = tiles.indexOf(QLatin1Char('/'), tiles.indexOf(QLatin1String("//")) + 2);
    const QUrl server(pathStart < 0 ? tiles : tiles.left(pathStart));
    QUrl home;
    home.setScheme(server.scheme());
    home.setHost(server.host());
    home.setPort(server.port());
    home.setPath(QStringLiteral("/"));
    return home;
}

QUrl pmMapPageUrl()
{
    QUrl url(QStringLiteral("qrc:/map/map.html"));
    QUrlQuery query;
    // Percent-encoding keeps the template's braces, slashes and colon inside the single query
    // value.
    query.addQueryItem(QStringLiteral("tiles"), QString::fromLatin1(QUrl::toPercentEncoding(pmMapTileUrl())));
    url.setQuery(query);
    return url;
}
