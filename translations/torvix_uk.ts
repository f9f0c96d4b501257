<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>CommandLine</name>
    <message>
        <source>Desktop map browser.</source>
        <translation>Настільна програма для перегляду карт.</translation>
    </message>
    <message>
        <source>Map files to open: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP or MBTiles.</source>
        <translation>Файли карт для відкриття: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP або MBTiles.</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>delete markers and points</source>
        <translation>видалення міток і точок</translation>
    </message>
    <message>
        <source>delete markers</source>
        <translation>видалення міток</translation>
    </message>
    <message>
        <source>delete points</source>
        <translation>видалення точок</translation>
    </message>
    <message>
        <source>add marker</source>
        <translation>додавання мітки</translation>
    </message>
    <message>
        <source>draw point</source>
        <translation>додавання точки треку</translation>
    </message>
    <message>
        <source>split track</source>
        <translation>розділення треку</translation>
    </message>
    <message>
        <source>move</source>
        <translation>переміщення</translation>
    </message>
    <message>
        <source>rename marker</source>
        <translation>перейменування мітки</translation>
    </message>
    <message>
        <source>clear layer</source>
        <translation>очищення шару</translation>
    </message>
    <message>
        <source>delete layer</source>
        <translation>видалення шару</translation>
    </message>
    <message>
        <source>rename layer</source>
        <translation>перейменування шару</translation>
    </message>
</context>
<context>
    <name>ElevationGrid</name>
    <message>
        <source>Skipped %1: not a file</source>
        <translation>Пропущено %1: це не файл</translation>
    </message>
    <message>
        <source>Skipped %1: %2 bytes is the size of no tile</source>
        <translation>Пропущено %1: розмір %2 байтів не відповідає жодному тайлу</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не вдається записати %1: %2</translation>
    </message>
    <message>
        <source>Cancelled; nothing was written.</source>
        <translation>Скасовано; нічого не записано.</translation>
    </message>
    <message>
        <source>Skipped %1: not a tile name</source>
        <translation>Пропущено %1: це не назва тайла</translation>
    </message>
    <message>
        <source>Skipped %1: tile %2 is already listed</source>
        <translation>Пропущено %1: тайл %2 уже є в списку</translation>
    </message>
    <message>
        <source>No tile to build a grid from.</source>
        <translation>Немає тайлів для побудови сітки.</translation>
    </message>
    <message>
        <source>The tiles span %1 x %2 degrees: a grid of %3 MB is more than the %4 MB allowed; nothing is built.</source>
        <translation>Тайли охоплюють %1 x %2 градусів: сітка розміром %3 МБ перевищує дозволені %4 МБ; нічого не побудовано.</translation>
    </message>
    <message>
        <source>Not enough memory for a grid of %1 MB; nothing was written.</source>
        <translation>Недостатньо пам&apos;яті для сітки розміром %1 МБ; нічого не записано.</translation>
    </message>
    <message>
        <source>Skipped %1: %2</source>
        <translation>Пропущено %1: %2</translation>
    </message>
    <message>
        <source>3 arc-seconds</source>
        <translation>3 кутові секунди</translation>
    </message>
    <message>
        <source>1 arc-second</source>
        <translation>1 кутова секунда</translation>
    </message>
    <message>
        <source>Read %1: %2</source>
        <translation>Прочитано %1: %2</translation>
    </message>
    <message>
        <source>Read %1: %2, %3 voids</source>
        <translation>Прочитано %1: %2, пропусків: %3</translation>
    </message>
    <message>
        <source>No tile could be read; nothing was written.</source>
        <translation>Не вдалося прочитати жодного тайла; нічого не записано.</translation>
    </message>
    <message>
        <source>%1: %2 voids filled</source>
        <translation>%1: заповнено пропусків: %2</translation>
    </message>
    <message>
        <source>%1: no valid height; its heights are 0</source>
        <translation>%1: немає допустимих висот; висоти дорівнюють 0</translation>
    </message>
    <message>
        <source>Bounds: latitude %1 to %2, longitude %3 to %4</source>
        <translation>Межі: широта від %1 до %2, довгота від %3 до %4</translation>
    </message>
    <message>
        <source>Size: %1 x %2 cells, %3 MB</source>
        <translation>Розмір: %1 x %2 комірок, %3 МБ</translation>
    </message>
    <message>
        <source>Wrote %1 in %2 ms</source>
        <translation>Записано %1 за %2 мс</translation>
    </message>
    <message>
        <source>More than %1 files chosen.</source>
        <translation>Вибрано понад %1 файлів.</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>не вдається відкрити</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>не вдається прочитати</translation>
    </message>
    <message>
        <source>More than %1 tiles listed.</source>
        <translation>У списку понад %1 тайлів.</translation>
    </message>
    <message>
        <source>no such tile</source>
        <translation>такого тайла немає</translation>
    </message>
</context>
<context>
    <name>FileReaders</name>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Не вдається записати файл «%1»: %2</translation>
    </message>
    <message>
        <source>The file declares the text encoding &quot;%1&quot;, which this program cannot decode; its text is read as UTF-8.</source>
        <translation>У файлі вказано кодування тексту «%1», яке програма не підтримує; текст читається як UTF-8.</translation>
    </message>
    <message>
        <source>The file cannot be opened (%1).</source>
        <translation>Не вдається відкрити файл (%1).</translation>
    </message>
    <message>
        <source>The file cannot be read (%1).</source>
        <translation>Не вдається прочитати файл (%1).</translation>
    </message>
    <message>
        <source>The file changed or could not be read while loading.</source>
        <translation>Файл змінився або не читався під час завантаження.</translation>
    </message>
    <message>
        <source>it is not %1</source>
        <translation>це не %1</translation>
    </message>
    <message>
        <source>The file is not a FIT file.</source>
        <translation>Файл не є файлом FIT.</translation>
    </message>
    <message>
        <source>The FIT file is damaged at byte %1: nothing after it is read.</source>
        <translation>Файл FIT пошкоджено на байті %1: усе, що після нього, не читається.</translation>
    </message>
    <message>
        <source>The FIT file&apos;s checksum is wrong: it may be damaged.</source>
        <translation>Неправильна контрольна сума файлу FIT: можливо, його пошкоджено.</translation>
    </message>
    <message>
        <source>The GeoJSON file nests its objects too deep to be read.</source>
        <translation>У файлі GeoJSON об&apos;єкти вкладено занадто глибоко, його не прочитати.</translation>
    </message>
    <message>
        <source>The GeoJSON file is damaged: %1 (at byte %2).</source>
        <translation>Файл GeoJSON пошкоджено: %1 (на байті %2).</translation>
    </message>
    <message>
        <source>The file is not GeoJSON: it names no GeoJSON type.</source>
        <translation>Файл не є GeoJSON: у ньому не вказано тип GeoJSON.</translation>
    </message>
    <message>
        <source>a GPX document</source>
        <translation>документ GPX</translation>
    </message>
    <message>
        <source>it holds no waypoints, routes or tracks</source>
        <translation>у ньому немає маршрутних точок, маршрутів чи треків</translation>
    </message>
    <message>
        <source>The KMZ file is damaged: %1.</source>
        <translation>Файл KMZ пошкоджено: %1.</translation>
    </message>
    <message>
        <source>The KML document in this KMZ file unpacks to more than %1 MB; it is not read.</source>
        <translation>Документ KML у цьому файлі KMZ після розпакування більший за %1 МБ; він не читається.</translation>
    </message>
    <message>
        <source>The file is not a KMZ archive that can be read.</source>
        <translation>Файл не є придатним для читання архівом KMZ.</translation>
    </message>
    <message>
        <source>The KMZ file holds no KML document.</source>
        <translation>У файлі KMZ немає документа KML.</translation>
    </message>
    <message>
        <source>Invalid argument to date encode.</source>
        <translation>Неприпустима дата.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>«%1» не є допустимим дробовим числом</translation>
    </message>
    <message>
        <source>Invalid argument to time encode.</source>
        <translation>Неприпустимий час.</translation>
    </message>
    <message>
        <source>it has no RMC sentences, the ones that give positions</source>
        <translation>у ньому немає речень RMC, які задають місцезнаходження</translation>
    </message>
    <message>
        <source>none of its RMC sentences gives a valid position</source>
        <translation>жодне з його речень RMC не задає допустимого місцезнаходження</translation>
    </message>
    <message>
        <source>Duplicates not allowed</source>
        <translation>Дублікати не допускаються</translation>
    </message>
    <message>
        <source>an OpenStreetMap document</source>
        <translation>документ OpenStreetMap</translation>
    </message>
    <message>
        <source>it has no ways, the only part of OpenStreetMap data shown</source>
        <translation>у ньому немає ліній (ways), єдиної частини даних OpenStreetMap, що показується</translation>
    </message>
    <message>
        <source>The PBF file is damaged: %1.</source>
        <translation>Файл PBF пошкоджено: %1.</translation>
    </message>
    <message>
        <source>The PBF file uses a compression that is not supported.</source>
        <translation>Файл PBF використовує непідтримуване стиснення.</translation>
    </message>
    <message>
        <source>The PBF file needs the feature &quot;%1&quot;, which is not supported.</source>
        <translation>Файлу PBF потрібна функція «%1», яка не підтримується.</translation>
    </message>
    <message>
        <source>Not SHP file</source>
        <translation>Це не файл SHP</translation>
    </message>
    <message>
        <source>The shapefile is damaged: its header is incomplete.</source>
        <translation>Shape-файл пошкоджено: його заголовок неповний.</translation>
    </message>
    <message>
        <source>Unimplemented type. Please contact us.</source>
        <translation>Непідтримуваний тип. Будь ласка, зв&apos;яжіться з нами.</translation>
    </message>
    <message>
        <source>The shapefile is damaged: record %1 %2.</source>
        <translation>Shape-файл пошкоджено: запис %1 %2.</translation>
    </message>
    <message>
        <source>it holds no shapes with a position</source>
        <translation>у ньому немає фігур із місцезнаходженням</translation>
    </message>
    <message>
        <source>The %1 file ends early: it may be incomplete.</source>
        <translation>Файл %1 обривається передчасно: можливо, він неповний.</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>він порожній</translation>
    </message>
    <message>
        <source>%1 ends early: it may be incomplete</source>
        <translation>%1 обривається передчасно: можливо, він неповний</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show.</source>
        <translation>У файлі немає нічого, що програма може показати.</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show: %1.</source>
        <translation>У файлі немає нічого, що програма може показати: %1.</translation>
    </message>
    <message>
        <source>The GeoJSON file&apos;s coordinate system (%1) cannot be used: %2.</source>
        <translation>Систему координат файлу GeoJSON (%1) не можна використати: %2.</translation>
    </message>
    <message>
        <source>no registry of systems names it</source>
        <translation>її немає в жодному реєстрі систем координат</translation>
    </message>
    <message>
        <source>The file holds projected coordinates, but no .prj file beside it says in which system.</source>
        <translation>Файл містить проєкційні координати, але поруч із ним немає файлу .prj, у якому вказано їхню систему.</translation>
    </message>
    <message>
        <source>Its points cannot be transformed from the coordinate system of its .prj file: %1.</source>
        <translation>Не вдається перетворити його точки із системи координат, указаної в його файлі .prj: %1.</translation>
    </message>
    <message>
        <source>The .prj file beside it names no coordinate system that can be read: %1.</source>
        <translation>У файлі .prj поруч із ним немає системи координат, яку можна прочитати: %1.</translation>
    </message>
</context>
<context>
    <name>LoadConfig</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Не вдається створити теку %1</translation>
    </message>
</context>
<context>
    <name>OfflineDownload</name>
    <message>
        <source>The cache cannot be opened.</source>
        <translation>Не вдається відкрити кеш.</translation>
    </message>
    <message>
        <source>The cache could not be emptied: %1</source>
        <translation>Не вдалося очистити кеш: %1</translation>
    </message>
    <message>
        <source>There are no tiles to download.</source>
        <translation>Немає тайлів для завантаження.</translation>
    </message>
    <message>
        <source>%1 comes from the OpenStreetMap Foundation&apos;s tile servers, which do not allow bulk downloads. It cannot be downloaded for offline use.</source>
        <translation>%1 завантажується із серверів тайлів OpenStreetMap Foundation, які не дозволяють масового завантаження. Цей шар не можна завантажити для роботи офлайн.</translation>
    </message>
    <message>
        <source>The download has more than %1 tiles, too many for one download. Choose a smaller area or fewer zoom levels.</source>
        <translation>Завантаження містить понад %1 тайлів — забагато для одного завантаження. Виберіть меншу область або менше рівнів масштабу.</translation>
    </message>
    <message>
        <source>This is a large download: %1 tiles. It takes a while and a lot of the tile server&apos;s capacity.</source>
        <translation>Це велике завантаження (тайлів: %1). Воно триватиме чимало часу й сильно навантажить сервер тайлів.</translation>
    </message>
    <message>
        <source>The program is offline. Switch online mode on and resume the download.</source>
        <translation>Програма працює офлайн. Увімкніть онлайн-режим і продовжте завантаження.</translation>
    </message>
    <message>
        <source>The tile server cannot be reached. Resume the download once the connection is back.</source>
        <translation>Сервер тайлів недоступний. Продовжте завантаження, коли підключення відновиться.</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh</source>
        <translation>Збережено тайлів: %1, уже актуальних: %2</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh, %3 failed</source>
        <translation>Збережено тайлів: %1, уже актуальних: %2, з помилкою: %3</translation>
    </message>
    <message>
        <source>Download for offline use</source>
        <translation>Завантаження для роботи офлайн</translation>
    </message>
    <message>
        <source>Width of the corridor along the track, in kilometres:</source>
        <translation>Ширина коридору вздовж треку, у кілометрах:</translation>
    </message>
    <message>
        <source>The area the map shows.</source>
        <translation>Область, видима на карті.</translation>
    </message>
    <message>
        <source>The rectangle drawn on the map.</source>
        <translation>Прямокутник, намальований на карті.</translation>
    </message>
    <message>
        <source>Along %1, %2 km wide.</source>
        <translation>Уздовж треку %1, ширина %2 км.</translation>
    </message>
    <message>
        <source>A download for offline use is under way. Cancel it or let it finish first.</source>
        <translation>Завантаження для роботи офлайн уже триває. Спершу скасуйте його або дочекайтеся його завершення.</translation>
    </message>
    <message>
        <source>No shown layer can be downloaded: opened MBTiles files are offline already.</source>
        <translation>Немає показаних шарів, які можна завантажити: відкриті файли MBTiles уже доступні офлайн.</translation>
    </message>
    <message>
        <source>A download for offline use of %1 was not finished: %2 of %3 tiles are done. Continue it now?</source>
        <translation>Завантаження для роботи офлайн (%1) не завершено — готово тайлів: %2 з %3. Продовжити його зараз?</translation>
    </message>
</context>
<context>
    <name>OnlineServices</name>
    <message>
        <source>Zoom in: the area is too large to download (limit 0.25 square degrees).</source>
        <translation>Збільште масштаб: область завелика для завантаження (межа 0,25 квадратного градуса).</translation>
    </message>
    <message>
        <source>The Karvela project&apos;s search API</source>
        <translation>API пошуку проєкту Karvela</translation>
    </message>
    <message>
        <source>Karvela routing API</source>
        <translation>API маршрутизації Karvela</translation>
    </message>
    <message>
        <source>%1 cannot be reached (%2).</source>
        <translation>%1 недоступний (%2).</translation>
    </message>
    <message>
        <source>%1 answered with HTTP status %2.</source>
        <translation>%1 відповів із кодом HTTP %2.</translation>
    </message>
    <message>
        <source>The answer could not be read.</source>
        <translation>Не вдалося прочитати відповідь.</translation>
    </message>
    <message>
        <source>Can&apos;t resolve WMS capabilities.</source>
        <translation>Не вдається розібрати можливості (capabilities) WMS.</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Search city, street, object</source>
        <translation>Шукати місто, вулицю, об&apos;єкт</translation>
    </message>
    <message>
        <source>Error when checking new version. Please, try again later.</source>
        <translation>Помилка під час перевірки нової версії. Спробуйте пізніше.</translation>
    </message>
    <message>
        <source>You are using the latest version of Torvix.</source>
        <translation>Ви користуєтеся найновішою версією Torvix.</translation>
    </message>
    <message>
        <source>Found new version %s. Do you want to upgrade?</source>
        <translation>Знайдено нову версію %s. Оновити?</translation>
    </message>
    <message>
        <source>Downloading failed</source>
        <translation>Завантаження не вдалося</translation>
    </message>
</context>
<context>
    <name>SaveFormats</name>
    <message>
        <source>GPX tracklog (*.gpx);;</source>
        <translation>Трек GPX (*.gpx);;</translation>
    </message>
</context>
<context>
    <name>StartupGrid</name>
    <message>
        <source>Error loading elevation grid file %1</source>
        <translation>Помилка завантаження файлу сітки висот %1</translation>
    </message>
</context>
<context>
    <name>TCacheManagementPage</name>
    <message>
        <source>Cache</source>
        <translation>Кеш</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Розмір</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Тайли</translation>
    </message>
    <message>
        <source>Empty cache</source>
        <translation>Очистити кеш</translation>
    </message>
    <message>
        <source>Remove every tile of the cache %1? Its tiles are then fetched again when the map needs them.</source>
        <translation>Видалити всі тайли з кешу %1? Їх буде завантажено знову, коли вони знадобляться карті.</translation>
    </message>
</context>
<context>
    <name>TFileDownload</name>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Не вдається записати файл «%1».</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Не вдається записати файл «%1»: %2</translation>
    </message>
</context>
<context>
    <name>TFraLayers</name>
    <message>
        <source>Change layer name</source>
        <translation>Перейменувати шар</translation>
    </message>
    <message>
        <source>Enter new layer name</source>
        <translation>Введіть нову назву шару</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; has unsaved changes. Save them?</source>
        <translation>У шарі «%1» є незбережені зміни. Зберегти їх?</translation>
    </message>
    <message>
        <source>Tile layers opacity</source>
        <translation>Непрозорість</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Видимий</translation>
    </message>
    <message>
        <source>Zoom to extents</source>
        <translation>Показати повністю</translation>
    </message>
    <message>
        <source>Edit track mode</source>
        <translation>Редагувати трек</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Зберегти як...</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Перейменувати</translation>
    </message>
    <message>
        <source>Clear content</source>
        <translation>Очистити вміст</translation>
    </message>
    <message>
        <source>Delete layer</source>
        <translation>Видалити шар</translation>
    </message>
    <message>
        <source>Tracklog distance %1 km</source>
        <translation>Довжина треку %1 км</translation>
    </message>
    <message>
        <source>Opening tracklogs...</source>
        <translation>Відкриття треків...</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>Відкриття %1</translation>
    </message>
    <message>
        <source>Its tiles are for zooms %1 to %2, and the map shows zooms %3 to %4: nothing of it can be seen.</source>
        <translation>Його тайли розраховано на масштаби з %1 по %2, а карта показує масштаби з %3 по %4: нічого з нього не буде видно.</translation>
    </message>
    <message>
        <source>All supported formats (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;All files (*.*);;GPX tracklog (.gpx) (*.gpx);;Openstreetmap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shape file (.shp) (*.shp);;mbtiles fomat (*.mbtiles) (*.mbtiles);;Openstreetmap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</source>
        <translation>Усі підтримувані формати (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;Усі файли (*.*);;Трек GPX (.gpx) (*.gpx);;OpenStreetMap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shape-файл (.shp) (*.shp);;Формат MBTiles (*.mbtiles) (*.mbtiles);;OpenStreetMap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</translation>
    </message>
    <message>
        <source>Download for offline use along this track...</source>
        <translation>Завантажити для роботи офлайн уздовж цього треку...</translation>
    </message>
</context>
<context>
    <name>TFraRoutePlanner</name>
    <message>
        <source>YOURS Motorcar</source>
        <translation>YOURS автомобіль</translation>
    </message>
    <message>
        <source>YOURS Bicycle </source>
        <translation>YOURS велосипед </translation>
    </message>
    <message>
        <source>YOURS Foot </source>
        <translation>YOURS пішки </translation>
    </message>
    <message>
        <source>Karvela Motorcar (sk)</source>
        <translation>Karvela автомобіль (sk)</translation>
    </message>
    <message>
        <source>Karvela Bicycle (sk)</source>
        <translation>Karvela велосипед (sk)</translation>
    </message>
    <message>
        <source>Karvela Hiking (sk)</source>
        <translation>Karvela туризм (sk)</translation>
    </message>
    <message>
        <source>Karvela Foot (sk)</source>
        <translation>Karvela пішки (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: shortest (sk)</source>
        <translation>Beta BPACK: найкоротший (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: fastest (sk)</source>
        <translation>Beta BPACK: найшвидший (sk)</translation>
    </message>
    <message>
        <source>Fastest (highways)</source>
        <translation>Найшвидший (траси)</translation>
    </message>
    <message>
        <source>Currently without stopover support</source>
        <translation>Проміжні точки поки не підтримуються</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Прибрати з карти</translation>
    </message>
    <message>
        <source>Routing in progress...</source>
        <translation>Прокладання маршруту...</translation>
    </message>
    <message>
        <source>Route distance %1 km and time %2</source>
        <translation>Довжина маршруту %1 км, час %2</translation>
    </message>
</context>
<context>
    <name>TFraSearch</name>
    <message>
        <source>Start routing from here</source>
        <translation>Маршрут звідси</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Маршрут сюди</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Прибрати з карти</translation>
    </message>
    <message>
        <source>Searching in progress...</source>
        <translation>Триває пошук...</translation>
    </message>
    <message numerus="yes">
        <source>Found %n results</source>
        <translation>
            <numerusform>Знайдено %n результат</numerusform>
            <numerusform>Знайдено %n результати</numerusform>
            <numerusform>Знайдено %n результатів</numerusform>
        </translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Нічого не вибрано</translation>
    </message>
    <message>
        <source>%1 is not a position on the globe: a value is out of range.</source>
        <translation>%1 не є місцезнаходженням на земній кулі: одне зі значень поза допустимим діапазоном.</translation>
    </message>
</context>
<context>
    <name>TFraTracklogs</name>
    <message>
        <source>Your tracklog folder is not set! Please change it in Settings.</source>
        <translation>Теку треків не задано! Вкажіть її в налаштуваннях.</translation>
    </message>
</context>
<context>
    <name>TFrmAbout</name>
    <message>
        <source>About</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Release %1</source>
        <translation>Версія %1</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Перевірити оновлення</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, available under the Open Database License (ODbL) at openstreetmap.org. Map tiles: the OpenStreetMap tile service (CC BY-SA) and the Karvela map project (under the project&apos;s terms of use).

Place search: Nominatim on OpenStreetMap data (ODbL) and the Karvela project&apos;s search.

Routing: YOURS (gosmore) on OpenStreetMap data (ODbL) and the Karvela project&apos;s routing.

Elevation: the elevation grid of Slovakia from the Karvela map project, under the project&apos;s terms of use.</source>
        <translation>Картографічні дані © учасники OpenStreetMap, доступні за ліцензією Open Database License (ODbL) на openstreetmap.org. Тайли карти: тайловий сервіс OpenStreetMap (CC BY-SA) і картографічний проєкт Karvela (на умовах використання проєкту).

Пошук місць: Nominatim на даних OpenStreetMap (ODbL) і пошук проєкту Karvela.

Маршрути: YOURS (gosmore) на даних OpenStreetMap (ODbL) і маршрутизація проєкту Karvela.

Висоти: сітка висот Словаччини від картографічного проєкту Karvela, на умовах використання проєкту.</translation>
    </message>
</context>
<context>
    <name>TFrmDownloadManager</name>
    <message>
        <source>Download manager</source>
        <translation>Менеджер завантажень</translation>
    </message>
    <message>
        <source>Offline data</source>
        <translation>Офлайн-дані</translation>
    </message>
    <message>
        <source>Elevation matrix Slovakia (98.3 MB)</source>
        <translation>Висоти Словаччини (98,3 МБ)</translation>
    </message>
    <message>
        <source>Downloaded, click here for info</source>
        <translation>Завантажено, натисніть для подробиць</translation>
    </message>
    <message>
        <source>Please contact us for other countries...</source>
        <translation>Щодо інших країн зв&apos;яжіться з нами...</translation>
    </message>
    <message>
        <source>This form is accessible later via program settings.</source>
        <translation>Це вікно пізніше доступне через налаштування програми.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Скачати</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Download canceled</source>
        <translation>Завантаження скасовано</translation>
    </message>
    <message>
        <source>Files downloaded and installed. Please restart application</source>
        <translation>Файли завантажено й встановлено. Перезапустіть програму</translation>
    </message>
    <message>
        <source>The download server could not be reached (%1).</source>
        <translation>Сервер завантаження недоступний (%1).</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>Сервер відповів із кодом HTTP %1.</translation>
    </message>
    <message>
        <source>The downloaded file is not an elevation grid. The file in place is kept.</source>
        <translation>Завантажений файл не є сіткою висот. Наявний файл збережено.</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Torvix by VELMORA</source>
        <translation>Torvix від VELMORA</translation>
    </message>
    <message>
        <source>You are outside of Slovakia.</source>
        <translation>Ви перебуваєте за межами Словаччини.</translation>
    </message>
    <message>
        <source>PNG screenshot (*.png)</source>
        <translation>Знімок екрана PNG (*.png)</translation>
    </message>
    <message>
        <source>JPEG screenshot (*.jpg)</source>
        <translation>Знімок екрана JPEG (*.jpg)</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Не вдається записати файл «%1».</translation>
    </message>
    <message>
        <source>Route planner</source>
        <translation>Маршрути</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Шари</translation>
    </message>
    <message>
        <source>Tracklogs</source>
        <translation>Треки</translation>
    </message>
    <message>
        <source>Online mode</source>
        <translation>Онлайн</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Про програму...</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, licensed under the Open Database License (ODbL)</source>
        <translation>Картографічні дані © учасники OpenStreetMap, ліцензія Open Database License (ODbL)</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Пам&apos;ять</translation>
    </message>
    <message>
        <source>Lat</source>
        <translation>Шир.</translation>
    </message>
    <message>
        <source>Lon</source>
        <translation>Довг.</translation>
    </message>
    <message>
        <source>Ele</source>
        <translation>Вис.</translation>
    </message>
    <message>
        <source>ele</source>
        <translation>вис.</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Сховати</translation>
    </message>
</context>
<context>
    <name>TFrmMapObjectInfo</name>
    <message>
        <source>Node properties</source>
        <translation>Властивості точки</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>TFrmOfflineDownload</name>
    <message>
        <source>Download for offline use</source>
        <translation>Завантаження для роботи офлайн</translation>
    </message>
    <message>
        <source>Layers:</source>
        <translation>Шари:</translation>
    </message>
    <message>
        <source>Zoom from</source>
        <translation>Масштаб з</translation>
    </message>
    <message>
        <source>to</source>
        <translation>по</translation>
    </message>
    <message>
        <source>Tiles:</source>
        <translation>Тайли:</translation>
    </message>
    <message>
        <source>Already in the cache and fresh:</source>
        <translation>Уже в кеші й актуальні:</translation>
    </message>
    <message>
        <source>Estimated size:</source>
        <translation>Орієнтовний розмір:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>понад %1</translation>
    </message>
    <message>
        <source>counting...</source>
        <translation>підрахунок...</translation>
    </message>
</context>
<context>
    <name>TFrmOpenWMS</name>
    <message>
        <source>Open WMS</source>
        <translation>Відкрити WMS</translation>
    </message>
    <message>
        <source>WMS server URL</source>
        <translation>URL сервера WMS</translation>
    </message>
    <message>
        <source>Don&apos;t forget ? at end of Url.<byte value="xd"/>
<byte value="xd"/>
Currently displays first layer of WMS. Let us know if you want more.</source>
        <translation>Не забудьте ? у кінці URL.<byte value="xd"/>
<byte value="xd"/>
Зараз показується перший шар WMS. Повідомте нам, якщо потрібно більше.</translation>
    </message>
    <message>
        <source>Open as layer</source>
        <translation>Відкрити як шар</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>TFrmRecovery</name>
    <message>
        <source>Recover unsaved work</source>
        <translation>Відновлення незбереженої роботи</translation>
    </message>
    <message>
        <source>Torvix did not close normally. These layers had changes that were not saved. They were saved automatically:</source>
        <translation>Роботу Torvix було завершено некоректно. У цих шарах були незбережені зміни. Їх було збережено автоматично:</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Відновити</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Відкинути</translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation>час невідомий</translation>
    </message>
    <message>
        <source>%1 (saved %2)</source>
        <translation>%1 (збережено: %2)</translation>
    </message>
</context>
<context>
    <name>TFrmServiceMenu</name>
    <message>
        <source>Service menu</source>
        <translation>Сервісне меню</translation>
    </message>
    <message>
        <source>Process SQlite KV elevation</source>
        <translation>Обробити висоти KV із SQLite</translation>
    </message>
    <message>
        <source>Save the grid</source>
        <translation>Зберегти сітку</translation>
    </message>
    <message>
        <source>File name in the elevation folder %1:</source>
        <translation>Назва файлу в теці висот %1:</translation>
    </message>
    <message>
        <source>%1 already exists in the elevation folder. Replace it?</source>
        <translation>%1 уже є в теці висот. Замінити?</translation>
    </message>
    <message>
        <source>The elevation folder %1 cannot be created.</source>
        <translation>Не вдається створити теку висот %1.</translation>
    </message>
    <message>
        <source>%1: give a file name only; the grid is kept in the elevation folder.</source>
        <translation>%1: вкажіть лише назву файлу; сітка зберігається в теці висот.</translation>
    </message>
    <message>
        <source>The grid could not be built.</source>
        <translation>Не вдалося побудувати сітку.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now and at every start.</source>
        <translation>%1 тепер сітка висот, зокрема під час кожного запуску.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now; the settings could not be saved to %2, so the next start does not know it.</source>
        <translation>%1 тепер сітка висот; налаштування не вдалося зберегти в %2, тож під час наступного запуску вона не буде відома.</translation>
    </message>
</context>
<context>
    <name>TFrmSettings</name>
    <message>
        <source>Settings...</source>
        <translation>Налаштування...</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>Visual</source>
        <translation>Вигляд</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>З&apos;єднання</translation>
    </message>
    <message>
        <source>Download manager</source>
        <translation>Менеджер завантажень</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Вибрати теку</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1. Check that its folder can be written and the disk is not full.</source>
        <translation>Не вдалося зберегти налаштування в %1. Перевірте, що в теку можна записувати і диск не заповнений.</translation>
    </message>
    <message>
        <source>Cannot store the proxy password</source>
        <translation>Не вдається зберегти пароль проксі</translation>
    </message>
    <message>
        <source>Some settings needs restart application</source>
        <translation>Деякі налаштування потребують перезапуску програми</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Автоматично перевіряти оновлення</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Теки</translation>
    </message>
    <message>
        <source>User tracklogs</source>
        <translation>Треки користувача</translation>
    </message>
    <message>
        <source>Tile cache</source>
        <translation>Кеш тайлів</translation>
    </message>
    <message>
        <source>Map elevations</source>
        <translation>Висоти карти</translation>
    </message>
    <message>
        <source>Refresh older than</source>
        <translation>Оновлювати старші за</translation>
    </message>
    <message>
        <source>days</source>
        <translation>дн.</translation>
    </message>
    <message>
        <source>Delete older than</source>
        <translation>Видаляти старші за</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Відображення</translation>
    </message>
    <message>
        <source>Show crosshair</source>
        <translation>Показувати перехрестя</translation>
    </message>
    <message>
        <source>Kinetic move</source>
        <translation>Кінетичне прокручування</translation>
    </message>
    <message>
        <source>Pause threshold</source>
        <translation>Поріг паузи</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Ascent hysteresis</source>
        <translation>Гістерезис підйому</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>Only Karvela Slovakia options</source>
        <translation>Параметри лише для Karvela Словаччина</translation>
    </message>
    <message>
        <source>Prefer high quality tiles (png) - slower download</source>
        <translation>Надавати перевагу тайлам високої якості (png) - завантаження повільніше</translation>
    </message>
    <message>
        <source>Use DPC - automatically synchronize all new rendered tiles (cache &amp;&amp; offline)</source>
        <translation>Використовувати DPC - автоматично синхронізувати всі нові відмальовані тайли (кеш &amp;&amp; офлайн)</translation>
    </message>
    <message>
        <source>Car map</source>
        <translation>Автомобільна карта</translation>
    </message>
    <message>
        <source>Hiking layer</source>
        <translation>Туристичний шар</translation>
    </message>
    <message>
        <source>Cycle layer</source>
        <translation>Велосипедний шар</translation>
    </message>
    <message>
        <source>DPC cache only for zoom range</source>
        <translation>Кеш DPC лише для масштабів</translation>
    </message>
    <message>
        <source>Latest changeset no.</source>
        <translation>Останній набір змін №</translation>
    </message>
    <message>
        <source>!!! Warning !!! Use DPC only with unlimited internet connection !!!</source>
        <translation>!!! Увага !!! Використовуйте DPC лише з безлімітним інтернетом !!!</translation>
    </message>
    <message>
        <source>Proxy settings</source>
        <translation>Налаштування проксі</translation>
    </message>
    <message>
        <source>Enable proxy</source>
        <translation>Використовувати проксі</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Сервери</translation>
    </message>
    <message>
        <source>OpenStreetMap tiles</source>
        <translation>Тайли OpenStreetMap</translation>
    </message>
    <message>
        <source>Karvela map tiles</source>
        <translation>Тайли карти Karvela</translation>
    </message>
    <message>
        <source>Nominatim search</source>
        <translation>Пошук Nominatim</translation>
    </message>
    <message>
        <source>Karvela search</source>
        <translation>Пошук Karvela</translation>
    </message>
    <message>
        <source>Karvela routing</source>
        <translation>Маршрутизація Karvela</translation>
    </message>
    <message>
        <source>YOURS routing</source>
        <translation>Маршрутизація YOURS</translation>
    </message>
    <message>
        <source>OpenStreetMap API</source>
        <translation>API OpenStreetMap</translation>
    </message>
    <message>
        <source>OpenStreetMap website</source>
        <translation>Сайт OpenStreetMap</translation>
    </message>
    <message>
        <source>JOSM remote control</source>
        <translation>Віддалене керування JOSM</translation>
    </message>
    <message>
        <source>Elevation data downloads</source>
        <translation>Завантаження даних висот</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Перевірка оновлень</translation>
    </message>
    <message>
        <source>Tile caches</source>
        <translation>Кеші тайлів</translation>
    </message>
</context>
<context>
    <name>TKxMapTrackProfile</name>
    <message>
        <source>Distance [km]</source>
        <translation>Відстань [км]</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Elevation [m]</source>
        <translation>Висота [м]</translation>
    </message>
    <message>
        <source>Speed [km/h]</source>
        <translation>Швидкість [км/год]</translation>
    </message>
    <message>
        <source>This layer has no track.</source>
        <translation>У цьому шарі немає треку.</translation>
    </message>
    <message>
        <source>All points of this track lie on one spot.</source>
        <translation>Усі точки цього треку лежать в одному місці.</translation>
    </message>
    <message>
        <source>This track has no elevations.</source>
        <translation>Цей трек не має висот.</translation>
    </message>
    <message>
        <source>Along the distance</source>
        <translation>За відстанню</translation>
    </message>
    <message>
        <source>Along the time</source>
        <translation>За часом</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>Distance: %1 km</source>
        <translation>Відстань: %1 км</translation>
    </message>
    <message>
        <source>Elevation: %1 m</source>
        <translation>Висота: %1 м</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Час: %1</translation>
    </message>
    <message>
        <source>Speed: %1 km/h</source>
        <translation>Швидкість: %1 км/год</translation>
    </message>
</context>
<context>
    <name>TLayerChooser</name>
    <message>
        <source>OpenStreetMap [world]</source>
        <translation>OpenStreetMap [світ]</translation>
    </message>
    <message>
        <source>Karvela Slovakia</source>
        <translation>Karvela Словаччина</translation>
    </message>
    <message>
        <source>Karvela Hiking</source>
        <translation>Karvela туристична</translation>
    </message>
    <message>
        <source>Karvela Cycle</source>
        <translation>Karvela велосипедна</translation>
    </message>
    <message>
        <source>Karvela Ski</source>
        <translation>Karvela лижна</translation>
    </message>
    <message>
        <source>Blank map</source>
        <translation>Порожня карта</translation>
    </message>
    <message>
        <source>KV gallery</source>
        <translation>Галерея KV</translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation>Геокешинг</translation>
    </message>
    <message>
        <source>SK Wiki</source>
        <translation>SK Wiki</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Транспорт</translation>
    </message>
    <message>
        <source>Hike times</source>
        <translation>Час піших переходів</translation>
    </message>
    <message>
        <source>Completeness</source>
        <translation>Повнота</translation>
    </message>
    <message>
        <source>Base layers</source>
        <translation>Базові карти</translation>
    </message>
    <message>
        <source>Additional layers</source>
        <translation>Додаткові шари</translation>
    </message>
</context>
<context>
    <name>TLayerFileLoader</name>
    <message>
        <source>Opening it needs about %1 MB of memory, and only %2 MB are free.</source>
        <translation>Для відкриття потрібно близько %1 МБ пам’яті, а вільно лише %2 МБ.</translation>
    </message>
</context>
<context>
    <name>TMapContextMenu</name>
    <message>
        <source>Center map here</source>
        <translation>Центрувати карту тут</translation>
    </message>
    <message>
        <source>Add marker here</source>
        <translation>Поставити мітку тут</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Намалювати трек</translation>
    </message>
    <message>
        <source>Start from here</source>
        <translation>Старт звідси</translation>
    </message>
    <message>
        <source>Add stopover</source>
        <translation>Додати проміжну точку</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Маршрут сюди</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Редагування</translation>
    </message>
    <message>
        <source>Split track</source>
        <translation>Розділити трек</translation>
    </message>
    <message>
        <source>Download OSM area (beta)</source>
        <translation>Завантажити область OSM (бета)</translation>
    </message>
    <message>
        <source>OSM editor</source>
        <translation>Редактор OSM</translation>
    </message>
    <message>
        <source>Online OSM editor</source>
        <translation>Онлайн-редактор OSM</translation>
    </message>
    <message>
        <source>JOSM remote control</source>
        <translation>Віддалене керування JOSM</translation>
    </message>
    <message>
        <source>Copy Z/X/Y</source>
        <translation>Копіювати Z/X/Y</translation>
    </message>
    <message>
        <source>Copy Lat/Lon</source>
        <translation>Копіювати шир./довг.</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>Копіювати %1</translation>
    </message>
    <message>
        <source>Download for offline use...</source>
        <translation>Завантажити для роботи офлайн...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Скасувати: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Повторити: %1</translation>
    </message>
</context>
<context>
    <name>TMapTileLayer</name>
    <message>
        <source>The file is no MBTiles file, or it cannot be read.</source>
        <translation>Файл не є файлом MBTiles або не читається.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Файл не існує.</translation>
    </message>
</context>
<context>
    <name>TMessageBar</name>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>TOfflineProgress</name>
    <message>
        <source>Download for offline use</source>
        <translation>Завантаження для роботи офлайн</translation>
    </message>
    <message>
        <source>Tiles:</source>
        <translation>Тайли:</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>Отримано:</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>Швидкість:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Залишилося:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 з %2</translation>
    </message>
    <message>
        <source>%1/s, %2 tiles/s</source>
        <translation>%1/с, %2 тайлів/с</translation>
    </message>
    <message>
        <source>Cancelled. The download can be resumed at the next start.</source>
        <translation>Скасовано. Завантаження можна буде продовжити під час наступного запуску.</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Призупинено.</translation>
    </message>
</context>
<context>
    <name>TOnlineServices</name>
    <message>
        <source>Downloading OSM data...</source>
        <translation>Завантаження даних OSM...</translation>
    </message>
    <message>
        <source>Parsing OSM data...</source>
        <translation>Обробка даних OSM...</translation>
    </message>
</context>
<context>
    <name>TPositionFormatChoice</name>
    <message>
        <source>Decimal degrees</source>
        <translation>Десяткові градуси</translation>
    </message>
    <message>
        <source>Deg. min. sec.</source>
        <translation>Град. хв. сек.</translation>
    </message>
    <message>
        <source>UTM</source>
        <translation>UTM</translation>
    </message>
    <message>
        <source>MGRS</source>
        <translation>MGRS</translation>
    </message>
    <message>
        <source>EPSG code</source>
        <translation>Код EPSG</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Координати</translation>
    </message>
    <message>
        <source>EPSG code %1 names no coordinate system known here.</source>
        <translation>Код EPSG %1 не позначає жодної відомої тут системи координат.</translation>
    </message>
    <message>
        <source>EPSG code %1 names %2, which is not a projected system.</source>
        <translation>Код EPSG %1 позначає %2, а це не проєкційна система.</translation>
    </message>
    <message>
        <source>Unknown code</source>
        <translation>Невідомий код</translation>
    </message>
</context>
<context>
    <name>TTileServerNotice</name>
    <message>
        <source>The tile server cannot be reached (%1). Cached tiles are shown.</source>
        <translation>Сервер тайлів недоступний (%1). Показано тайли з кешу.</translation>
    </message>
</context>
<context>
    <name>TTrackStatisticsView</name>
    <message>
        <source>Distance</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Точки</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Початок</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Кінець</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Тривалість</translation>
    </message>
    <message>
        <source>Moving time</source>
        <translation>Час у русі</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Сер. швидкість</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Макс. швидкість</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Підйом</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Спуск</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Мін. висота</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Макс. висота</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Show or hide the track</source>
        <translation>Показати або сховати трек</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Трек %1</translation>
    </message>
</context>
<context>
    <name>TUnsavedWork</name>
    <message>
        <source>The layer &quot;%1&quot; has changes that are not saved.</source>
        <translation>У шарі «%1» є незбережені зміни.</translation>
    </message>
    <message>
        <source>The layers &quot;%1&quot; have changes that are not saved.</source>
        <translation>У шарах «%1» є незбережені зміни.</translation>
    </message>
    <message>
        <source>Save them as GPX files?</source>
        <translation>Зберегти їх як файли GPX?</translation>
    </message>
    <message>
        <source>Save &quot;%1&quot;</source>
        <translation>Зберегти «%1»</translation>
    </message>
    <message>
        <source>GPX tracklog (*.gpx)</source>
        <translation>Трек GPX (*.gpx)</translation>
    </message>
</context>
</TS>
