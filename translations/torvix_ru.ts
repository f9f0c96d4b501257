<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Desktop map browser.</source>
        <translation>Настольная программа для просмотра карт.</translation>
    </message>
    <message>
        <source>Map files to open: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP or MBTiles.</source>
        <translation>Открываемые файлы карт: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP или MBTiles.</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>delete markers and points</source>
        <translation>удаление меток и точек</translation>
    </message>
    <message>
        <source>delete markers</source>
        <translation>удаление меток</translation>
    </message>
    <message>
        <source>delete points</source>
        <translation>удаление точек</translation>
    </message>
    <message>
        <source>add marker</source>
        <translation>добавление метки</translation>
    </message>
    <message>
        <source>draw point</source>
        <translation>добавление точки трека</translation>
    </message>
    <message>
        <source>split track</source>
        <translation>разделение трека</translation>
    </message>
    <message>
        <source>move</source>
        <translation>перемещение</translation>
    </message>
    <message>
        <source>rename marker</source>
        <translation>переименование метки</translation>
    </message>
    <message>
        <source>clear layer</source>
        <translation>очистка слоя</translation>
    </message>
    <message>
        <source>delete layer</source>
        <translation>удаление слоя</translation>
    </message>
    <message>
        <source>rename layer</source>
        <translation>переименование слоя</translation>
    </message>
</context>
<context>
    <name>ElevationGrid</name>
    <message>
        <source>Skipped %1: not a file</source>
        <translation>Пропущено %1: это не файл</translation>
    </message>
    <message>
        <source>Skipped %1: %2 bytes is the size of no tile</source>
        <translation>Пропущено %1: размер %2 байт не соответствует ни одному тайлу</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>Cancelled; nothing was written.</source>
        <translation>Отменено; ничего не записано.</translation>
    </message>
    <message>
        <source>Skipped %1: not a tile name</source>
        <translation>Пропущено %1: это не имя тайла</translation>
    </message>
    <message>
        <source>Skipped %1: tile %2 is already listed</source>
        <translation>Пропущено %1: тайл %2 уже есть в списке</translation>
    </message>
    <message>
        <source>No tile to build a grid from.</source>
        <translation>Нет тайлов для построения сетки.</translation>
    </message>
    <message>
        <source>The tiles span %1 x %2 degrees: a grid of %3 MB is more than the %4 MB allowed; nothing is built.</source>
        <translation>Тайлы охватывают %1 x %2 градусов: сетка размером %3 МБ превышает допустимые %4 МБ; ничего не построено.</translation>
    </message>
    <message>
        <source>Not enough memory for a grid of %1 MB; nothing was written.</source>
        <translation>Недостаточно памяти для сетки размером %1 МБ; ничего не записано.</translation>
    </message>
    <message>
        <source>Skipped %1: %2</source>
        <translation>Пропущено %1: %2</translation>
    </message>
    <message>
        <source>3 arc-seconds</source>
        <translation>3 угловые секунды</translation>
    </message>
    <message>
        <source>1 arc-second</source>
        <translation>1 угловая секунда</translation>
    </message>
    <message>
        <source>Read %1: %2</source>
        <translation>Прочитано %1: %2</translation>
    </message>
    <message>
        <source>Read %1: %2, %3 voids</source>
        <translation>Прочитано %1: %2, пропусков: %3</translation>
    </message>
    <message>
        <source>No tile could be read; nothing was written.</source>
        <translation>Не удалось прочитать ни одного тайла; ничего не записано.</translation>
    </message>
    <message>
        <source>%1: %2 voids filled</source>
        <translation>%1: заполнено пропусков: %2</translation>
    </message>
    <message>
        <source>%1: no valid height; its heights are 0</source>
        <translation>%1: нет допустимых высот; высоты равны 0</translation>
    </message>
    <message>
        <source>Bounds: latitude %1 to %2, longitude %3 to %4</source>
        <translation>Границы: широта от %1 до %2, долгота от %3 до %4</translation>
    </message>
    <message>
        <source>Size: %1 x %2 cells, %3 MB</source>
        <translation>Размер: %1 x %2 ячеек, %3 МБ</translation>
    </message>
    <message>
        <source>Wrote %1 in %2 ms</source>
        <translation>Записано %1 за %2 мс</translation>
    </message>
    <message>
        <source>More than %1 files chosen.</source>
        <translation>Выбрано больше %1 файлов.</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>не удаётся открыть</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>не удаётся прочитать</translation>
    </message>
    <message>
        <source>More than %1 tiles listed.</source>
        <translation>В списке больше %1 тайлов.</translation>
    </message>
    <message>
        <source>no such tile</source>
        <translation>такого тайла нет</translation>
    </message>
</context>
<context>
    <name>FileReaders</name>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Не удаётся записать файл «%1»: %2</translation>
    </message>
    <message>
        <source>The file declares the text encoding &quot;%1&quot;, which this program cannot decode; its text is read as UTF-8.</source>
        <translation>В файле указана кодировка текста «%1», которую программа не поддерживает; текст читается как UTF-8.</translation>
    </message>
    <message>
        <source>The file cannot be opened (%1).</source>
        <translation>Не удаётся открыть файл (%1).</translation>
    </message>
    <message>
        <source>The file cannot be read (%1).</source>
        <translation>Не удаётся прочитать файл (%1).</translation>
    </message>
    <message>
        <source>The file changed or could not be read while loading.</source>
        <translation>Файл изменился или не читался во время загрузки.</translation>
    </message>
    <message>
        <source>it is not %1</source>
        <translation>это не %1</translation>
    </message>
    <message>
        <source>The file is not a FIT file.</source>
        <translation>Файл не является файлом FIT.</translation>
    </message>
    <message>
        <source>The FIT file is damaged at byte %1: nothing after it is read.</source>
        <translation>Файл FIT повреждён на байте %1: всё, что после него, не читается.</translation>
    </message>
    <message>
        <source>The FIT file&apos;s checksum is wrong: it may be damaged.</source>
        <translation>Неверная контрольная сумма файла FIT: возможно, он повреждён.</translation>
    </message>
    <message>
        <source>The GeoJSON file nests its objects too deep to be read.</source>
        <translation>В файле GeoJSON объекты вложены слишком глубоко, его не прочитать.</translation>
    </message>
    <message>
        <source>The GeoJSON file is damaged: %1 (at byte %2).</source>
        <translation>Файл GeoJSON повреждён: %1 (на байте %2).</translation>
    </message>
    <message>
        <source>The file is not GeoJSON: it names no GeoJSON type.</source>
        <translation>Файл не является GeoJSON: в нём не указан тип GeoJSON.</translation>
    </message>
    <message>
        <source>a GPX document</source>
        <translation>документ GPX</translation>
    </message>
    <message>
        <source>it holds no waypoints, routes or tracks</source>
        <translation>в нём нет путевых точек, маршрутов или треков</translation>
    </message>
    <message>
        <source>The KMZ file is damaged: %1.</source>
        <translation>Файл KMZ повреждён: %1.</translation>
    </message>
    <message>
        <source>The KML document in this KMZ file unpacks to more than %1 MB; it is not read.</source>
        <translation>Документ KML в этом файле KMZ после распаковки больше %1 МБ; он не читается.</translation>
    </message>
    <message>
        <source>The file is not a KMZ archive that can be read.</source>
        <translation>Файл не является читаемым архивом KMZ.</translation>
    </message>
    <message>
        <source>The KMZ file holds no KML document.</source>
        <translation>В файле KMZ нет документа KML.</translation>
    </message>
    <message>
        <source>Invalid argument to date encode.</source>
        <translation>Недопустимая дата.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>«%1» не является допустимым дробным числом</translation>
    </message>
    <message>
        <source>Invalid argument to time encode.</source>
        <translation>Недопустимое время.</translation>
    </message>
    <message>
        <source>it has no RMC sentences, the ones that give positions</source>
        <translation>в нём нет предложений RMC, которые задают местоположение</translation>
    </message>
    <message>
        <source>none of its RMC sentences gives a valid position</source>
        <translation>ни одно из его предложений RMC не задаёт допустимого местоположения</translation>
    </message>
    <message>
        <source>Duplicates not allowed</source>
        <translation>Дубликаты не допускаются</translation>
    </message>
    <message>
        <source>an OpenStreetMap document</source>
        <translation>документ OpenStreetMap</translation>
    </message>
    <message>
        <source>it has no ways, the only part of OpenStreetMap data shown</source>
        <translation>в нём нет линий (ways), единственной отображаемой части данных OpenStreetMap</translation>
    </message>
    <message>
        <source>The PBF file is damaged: %1.</source>
        <translation>Файл PBF повреждён: %1.</translation>
    </message>
    <message>
        <source>The PBF file uses a compression that is not supported.</source>
        <translation>Файл PBF использует неподдерживаемое сжатие.</translation>
    </message>
    <message>
        <source>The PBF file needs the feature &quot;%1&quot;, which is not supported.</source>
        <translation>Файлу PBF нужна функция «%1», которая не поддерживается.</translation>
    </message>
    <message>
        <source>Not SHP file</source>
        <translation>Это не файл SHP</translation>
    </message>
    <message>
        <source>The shapefile is damaged: its header is incomplete.</source>
        <translation>Shape-файл повреждён: его заголовок неполон.</translation>
    </message>
    <message>
        <source>Unimplemented type. Please contact us.</source>
        <translation>Неподдерживаемый тип. Пожалуйста, свяжитесь с нами.</translation>
    </message>
    <message>
        <source>The shapefile is damaged: record %1 %2.</source>
        <translation>Shape-файл повреждён: запись %1 %2.</translation>
    </message>
    <message>
        <source>it holds no shapes with a position</source>
        <translation>в нём нет фигур с местоположением</translation>
    </message>
    <message>
        <source>The %1 file ends early: it may be incomplete.</source>
        <translation>Файл %1 обрывается раньше времени: возможно, он неполон.</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>он пуст</translation>
    </message>
    <message>
        <source>%1 ends early: it may be incomplete</source>
        <translation>%1 обрывается раньше времени: возможно, он неполон</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show.</source>
        <translation>В файле нет ничего, что программа может показать.</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show: %1.</source>
        <translation>В файле нет ничего, что программа может показать: %1.</translation>
    </message>
    <message>
        <source>The GeoJSON file&apos;s coordinate system (%1) cannot be used: %2.</source>
        <translation>Систему координат файла GeoJSON (%1) нельзя использовать: %2.</translation>
    </message>
    <message>
        <source>no registry of systems names it</source>
        <translation>её нет ни в одном реестре систем координат</translation>
    </message>
    <message>
        <source>The file holds projected coordinates, but no .prj file beside it says in which system.</source>
        <translation>Файл содержит проекционные координаты, но рядом с ним нет файла .prj, в котором указана их система.</translation>
    </message>
    <message>
        <source>Its points cannot be transformed from the coordinate system of its .prj file: %1.</source>
        <translation>Не удаётся преобразовать его точки из системы координат, указанной в его файле .prj: %1.</translation>
    </message>
    <message>
        <source>The .prj file beside it names no coordinate system that can be read: %1.</source>
        <translation>В файле .prj рядом с ним нет системы координат, которую можно прочитать: %1.</translation>
    </message>
</context>
<context>
    <name>LoadConfig</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Не удаётся создать папку %1</translation>
    </message>
</context>
<context>
    <name>OfflineDownload</name>
    <message>
        <source>The cache cannot be opened.</source>
        <translation>Не удаётся открыть кэш.</translation>
    </message>
    <message>
        <source>The cache could not be emptied: %1</source>
        <translation>Не удалось очистить кэш: %1</translation>
    </message>
    <message>
        <source>There are no tiles to download.</source>
        <translation>Нет тайлов для загрузки.</translation>
    </message>
    <message>
        <source>%1 comes from the OpenStreetMap Foundation&apos;s tile servers, which do not allow bulk downloads. It cannot be downloaded for offline use.</source>
        <translation>%1 загружается с серверов тайлов OpenStreetMap Foundation, которые не допускают массовую загрузку. Этот слой нельзя загрузить для работы офлайн.</translation>
    </message>
    <message>
        <source>The download has more than %1 tiles, too many for one download. Choose a smaller area or fewer zoom levels.</source>
        <translation>В загрузке больше %1 тайлов — слишком много для одной загрузки. Выберите область поменьше или меньше уровней масштаба.</translation>
    </message>
    <message>
        <source>This is a large download: %1 tiles. It takes a while and a lot of the tile server&apos;s capacity.</source>
        <translation>Это большая загрузка (тайлов: %1). Она займёт немало времени и сильно нагрузит сервер тайлов.</translation>
    </message>
    <message>
        <source>The program is offline. Switch online mode on and resume the download.</source>
        <translation>Программа работает офлайн. Включите онлайн-режим и продолжите загрузку.</translation>
    </message>
    <message>
        <source>The tile server cannot be reached. Resume the download once the connection is back.</source>
        <translation>Сервер тайлов недоступен. Продолжите загрузку, когда соединение восстановится.</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh</source>
        <translation>Сохранено тайлов: %1, уже актуальных: %2</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh, %3 failed</source>
        <translation>Сохранено тайлов: %1, уже актуальных: %2, с ошибкой: %3</translation>
    </message>
    <message>
        <source>Download for offline use</source>
        <translation>Загрузка для работы офлайн</translation>
    </message>
    <message>
        <source>Width of the corridor along the track, in kilometres:</source>
        <translation>Ширина коридора вдоль трека, в километрах:</translation>
    </message>
    <message>
        <source>The area the map shows.</source>
        <translation>Область, видимая на карте.</translation>
    </message>
    <message>
        <source>The rectangle drawn on the map.</source>
        <translation>Прямоугольник, нарисованный на карте.</translation>
    </message>
    <message>
        <source>Along %1, %2 km wide.</source>
        <translation>Вдоль трека %1, ширина %2 км.</translation>
    </message>
    <message>
        <source>A download for offline use is under way. Cancel it or let it finish first.</source>
        <translation>Загрузка для работы офлайн уже идёт. Сначала отмените её или дождитесь её завершения.</translation>
    </message>
    <message>
        <source>No shown layer can be downloaded: opened MBTiles files are offline already.</source>
        <translation>Нет показанных слоёв, которые можно загрузить: открытые файлы MBTiles уже доступны офлайн.</translation>
    </message>
    <message>
        <source>A download for offline use of %1 was not finished: %2 of %3 tiles are done. Continue it now?</source>
        <translation>Загрузка для работы офлайн (%1) не была завершена — готово тайлов: %2 из %3. Продолжить её сейчас?</translation>
    </message>
</context>
<context>
    <name>OnlineServices</name>
    <message>
        <source>Zoom in: the area is too large to download (limit 0.25 square degrees).</source>
        <translation>Увеличьте масштаб: область слишком велика для загрузки (предел 0,25 квадратного градуса).</translation>
    </message>
    <message>
        <source>The Karvela project&apos;s search API</source>
        <translation>API поиска проекта Karvela</translation>
    </message>
    <message>
        <source>Karvela routing API</source>
        <translation>API маршрутизации Karvela</translation>
    </message>
    <message>
        <source>%1 cannot be reached (%2).</source>
        <translation>%1 недоступен (%2).</translation>
    </message>
    <message>
        <source>%1 answered with HTTP status %2.</source>
        <translation>%1 ответил с кодом HTTP %2.</translation>
    </message>
    <message>
        <source>The answer could not be read.</source>
        <translation>Не удалось прочитать ответ.</translation>
    </message>
    <message>
        <source>Can&apos;t resolve WMS capabilities.</source>
        <translation>Не удаётся разобрать возможности (capabilities) WMS.</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Search city, street, object</source>
        <translation>Искать город, улицу, объект</translation>
    </message>
    <message>
        <source>Error when checking new version. Please, try again later.</source>
        <translation>Ошибка при проверке новой версии. Пожалуйста, повторите позже.</translation>
    </message>
    <message>
        <source>You are using the latest version of Torvix.</source>
        <translation>У вас последняя версия Torvix.</translation>
    </message>
    <message>
        <source>Found new version %s. Do you want to upgrade?</source>
        <translation>Найдена новая версия %s. Обновить?</translation>
    </message>
    <message>
        <source>Downloading failed</source>
        <translation>Загрузка не удалась</translation>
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
        <translation>Ошибка загрузки файла сетки высот %1</translation>
    </message>
</context>
<context>
    <name>TCacheManagementPage</name>
    <message>
        <source>Cache</source>
        <translation>Кэш</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Тайлы</translation>
    </message>
    <message>
        <source>Empty cache</source>
        <translation>Очистить кэш</translation>
    </message>
    <message>
        <source>Remove every tile of the cache %1? Its tiles are then fetched again when the map needs them.</source>
        <translation>Удалить все тайлы из кэша %1? Они будут загружены заново, когда понадобятся карте.</translation>
    </message>
</context>
<context>
    <name>TFileDownload</name>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Не удаётся записать файл «%1».</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Не удаётся записать файл «%1»: %2</translation>
    </message>
</context>
<context>
    <name>TFraLayers</name>
    <message>
        <source>Change layer name</source>
        <translation>Переименовать слой</translation>
    </message>
    <message>
        <source>Enter new layer name</source>
        <translation>Введите новое имя слоя</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; has unsaved changes. Save them?</source>
        <translation>В слое «%1» есть несохранённые изменения. Сохранить их?</translation>
    </message>
    <message>
        <source>Tile layers opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Видимый</translation>
    </message>
    <message>
        <source>Zoom to extents</source>
        <translation>Показать целиком</translation>
    </message>
    <message>
        <source>Edit track mode</source>
        <translation>Редактировать трек</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Clear content</source>
        <translation>Очистить содержимое</translation>
    </message>
    <message>
        <source>Delete layer</source>
        <translation>Удалить слой</translation>
    </message>
    <message>
        <source>Tracklog distance %1 km</source>
        <translation>Длина трека %1 км</translation>
    </message>
    <message>
        <source>Opening tracklogs...</source>
        <translation>Открытие треков...</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>Открытие %1</translation>
    </message>
    <message>
        <source>Its tiles are for zooms %1 to %2, and the map shows zooms %3 to %4: nothing of it can be seen.</source>
        <translation>Его тайлы рассчитаны на масштабы с %1 по %2, а карта показывает масштабы с %3 по %4: ничего из него не будет видно.</translation>
    </message>
    <message>
        <source>All supported formats (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;All files (*.*);;GPX tracklog (.gpx) (*.gpx);;Openstreetmap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shape file (.shp) (*.shp);;mbtiles fomat (*.mbtiles) (*.mbtiles);;Openstreetmap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</source>
        <translation>Все поддерживаемые форматы (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;Все файлы (*.*);;Трек GPX (.gpx) (*.gpx);;OpenStreetMap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shape-файл (.shp) (*.shp);;Формат MBTiles (*.mbtiles) (*.mbtiles);;OpenStreetMap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</translation>
    </message>
    <message>
        <source>Download for offline use along this track...</source>
        <translation>Загрузить для работы офлайн вдоль этого трека...</translation>
    </message>
</context>
<context>
    <name>TFraRoutePlanner</name>
    <message>
        <source>YOURS Motorcar</source>
        <translation>YOURS автомобиль</translation>
    </message>
    <message>
        <source>YOURS Bicycle </source>
        <translation>YOURS велосипед </translation>
    </message>
    <message>
        <source>YOURS Foot </source>
        <translation>YOURS пешком </translation>
    </message>
    <message>
        <source>Karvela Motorcar (sk)</source>
        <translation>Karvela автомобиль (sk)</translation>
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
        <translation>Karvela пешком (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: shortest (sk)</source>
        <translation>Beta BPACK: кратчайший (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: fastest (sk)</source>
        <translation>Beta BPACK: быстрейший (sk)</translation>
    </message>
    <message>
        <source>Fastest (highways)</source>
        <translation>Быстрейший (шоссе)</translation>
    </message>
    <message>
        <source>Currently without stopover support</source>
        <translation>Промежуточные точки пока не поддерживаются</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Убрать с карты</translation>
    </message>
    <message>
        <source>Routing in progress...</source>
        <translation>Прокладка маршрута...</translation>
    </message>
    <message>
        <source>Route distance %1 km and time %2</source>
        <translation>Длина маршрута %1 км, время %2</translation>
    </message>
</context>
<context>
    <name>TFraSearch</name>
    <message>
        <source>Start routing from here</source>
        <translation>Маршрут отсюда</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Маршрут сюда</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Убрать с карты</translation>
    </message>
    <message>
        <source>Searching in progress...</source>
        <translation>Идёт поиск...</translation>
    </message>
    <message numerus="yes">
        <source>Found %n results</source>
        <translation>
            <numerusform>Найден %n результат</numerusform>
            <numerusform>Найдено %n результата</numerusform>
            <numerusform>Найдено %n результатов</numerusform>
        </translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Ничего не выбрано</translation>
    </message>
    <message>
        <source>%1 is not a position on the globe: a value is out of range.</source>
        <translation>%1 не является местоположением на земном шаре: одно из значений вне допустимого диапазона.</translation>
    </message>
</context>
<context>
    <name>TFraTracklogs</name>
    <message>
        <source>Your tracklog folder is not set! Please change it in Settings.</source>
        <translation>Папка треков не задана! Укажите её в настройках.</translation>
    </message>
</context>
<context>
    <name>TFrmAbout</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Release %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, available under the Open Database License (ODbL) at openstreetmap.org. Map tiles: the OpenStreetMap tile service (CC BY-SA) and the Karvela map project (under the project&apos;s terms of use).

Place search: Nominatim on OpenStreetMap data (ODbL) and the Karvela project&apos;s search.

Routing: YOURS (gosmore) on OpenStreetMap data (ODbL) and the Karvela project&apos;s routing.

Elevation: the elevation grid of Slovakia from the Karvela map project, under the project&apos;s terms of use.</source>
        <translation>Картографические данные © участники OpenStreetMap, доступны по лицензии Open Database License (ODbL) на openstreetmap.org. Тайлы карты: тайловый сервис OpenStreetMap (CC BY-SA) и картографический проект Karvela (на условиях использования проекта).

Поиск мест: Nominatim на данных OpenStreetMap (ODbL) и поиск проекта Karvela.

Маршруты: YOURS (gosmore) на данных OpenStreetMap (ODbL) и маршрутизация проекта Karvela.

Высоты: сетка высот Словакии от картографического проекта Karvela, на условиях использования проекта.</translation>
    </message>
</context>
<context>
    <name>TFrmDownloadManager</name>
    <message>
        <source>Download manager</source>
        <translation>Менеджер загрузок</translation>
    </message>
    <message>
        <source>Offline data</source>
        <translation>Офлайн-данные</translation>
    </message>
    <message>
        <source>Elevation matrix Slovakia (98.3 MB)</source>
        <translation>Высоты Словакии (98,3 МБ)</translation>
    </message>
    <message>
        <source>Downloaded, click here for info</source>
        <translation>Загружено, нажмите для подробностей</translation>
    </message>
    <message>
        <source>Please contact us for other countries...</source>
        <translation>Для других стран свяжитесь с нами...</translation>
    </message>
    <message>
        <source>This form is accessible later via program settings.</source>
        <translation>Это окно позже доступно через настройки программы.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Download canceled</source>
        <translation>Загрузка отменена</translation>
    </message>
    <message>
        <source>Files downloaded and installed. Please restart application</source>
        <translation>Файлы загружены и установлены. Перезапустите программу</translation>
    </message>
    <message>
        <source>The download server could not be reached (%1).</source>
        <translation>Сервер загрузки недоступен (%1).</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>Сервер ответил с кодом HTTP %1.</translation>
    </message>
    <message>
        <source>The downloaded file is not an elevation grid. The file in place is kept.</source>
        <translation>Загруженный файл не является сеткой высот. Имеющийся файл сохранён.</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Torvix by VELMORA</source>
        <translation>Torvix от VELMORA</translation>
    </message>
    <message>
        <source>You are outside of Slovakia.</source>
        <translation>Вы находитесь за пределами Словакии.</translation>
    </message>
    <message>
        <source>PNG screenshot (*.png)</source>
        <translation>Снимок экрана PNG (*.png)</translation>
    </message>
    <message>
        <source>JPEG screenshot (*.jpg)</source>
        <translation>Снимок экрана JPEG (*.jpg)</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Не удаётся записать файл «%1».</translation>
    </message>
    <message>
        <source>Route planner</source>
        <translation>Маршруты</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Слои</translation>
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
        <translation>Настройки</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, licensed under the Open Database License (ODbL)</source>
        <translation>Картографические данные © участники OpenStreetMap, лицензия Open Database License (ODbL)</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Память</translation>
    </message>
    <message>
        <source>Lat</source>
        <translation>Шир.</translation>
    </message>
    <message>
        <source>Lon</source>
        <translation>Долг.</translation>
    </message>
    <message>
        <source>Ele</source>
        <translation>Выс.</translation>
    </message>
    <message>
        <source>ele</source>
        <translation>выс.</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Скрыть</translation>
    </message>
</context>
<context>
    <name>TFrmMapObjectInfo</name>
    <message>
        <source>Node properties</source>
        <translation>Свойства точки</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TFrmOfflineDownload</name>
    <message>
        <source>Download for offline use</source>
        <translation>Загрузка для работы офлайн</translation>
    </message>
    <message>
        <source>Layers:</source>
        <translation>Слои:</translation>
    </message>
    <message>
        <source>Zoom from</source>
        <translation>Масштаб с</translation>
    </message>
    <message>
        <source>to</source>
        <translation>по</translation>
    </message>
    <message>
        <source>Tiles:</source>
        <translation>Тайлы:</translation>
    </message>
    <message>
        <source>Already in the cache and fresh:</source>
        <translation>Уже в кэше и актуальны:</translation>
    </message>
    <message>
        <source>Estimated size:</source>
        <translation>Примерный размер:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>больше %1</translation>
    </message>
    <message>
        <source>counting...</source>
        <translation>подсчёт...</translation>
    </message>
</context>
<context>
    <name>TFrmOpenWMS</name>
    <message>
        <source>Open WMS</source>
        <translation>Открыть WMS</translation>
    </message>
    <message>
        <source>WMS server URL</source>
        <translation>URL сервера WMS</translation>
    </message>
    <message>
        <source>Don&apos;t forget ? at end of Url.<byte value="xd"/>
<byte value="xd"/>
Currently displays first layer of WMS. Let us know if you want more.</source>
        <translation>Не забудьте ? в конце URL.<byte value="xd"/>
<byte value="xd"/>
Сейчас показывается первый слой WMS. Сообщите нам, если нужно больше.</translation>
    </message>
    <message>
        <source>Open as layer</source>
        <translation>Открыть как слой</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TFrmRecovery</name>
    <message>
        <source>Recover unsaved work</source>
        <translation>Восстановление несохранённой работы</translation>
    </message>
    <message>
        <source>Torvix did not close normally. These layers had changes that were not saved. They were saved automatically:</source>
        <translation>Работа Torvix была завершена некорректно. В этих слоях были несохранённые изменения. Они были сохранены автоматически:</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Отбросить</translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation>время неизвестно</translation>
    </message>
    <message>
        <source>%1 (saved %2)</source>
        <translation>%1 (сохранено: %2)</translation>
    </message>
</context>
<context>
    <name>TFrmServiceMenu</name>
    <message>
        <source>Service menu</source>
        <translation>Сервисное меню</translation>
    </message>
    <message>
        <source>Process SQlite KV elevation</source>
        <translation>Обработать высоты KV из SQLite</translation>
    </message>
    <message>
        <source>Save the grid</source>
        <translation>Сохранить сетку</translation>
    </message>
    <message>
        <source>File name in the elevation folder %1:</source>
        <translation>Имя файла в папке высот %1:</translation>
    </message>
    <message>
        <source>%1 already exists in the elevation folder. Replace it?</source>
        <translation>%1 уже есть в папке высот. Заменить?</translation>
    </message>
    <message>
        <source>The elevation folder %1 cannot be created.</source>
        <translation>Не удаётся создать папку высот %1.</translation>
    </message>
    <message>
        <source>%1: give a file name only; the grid is kept in the elevation folder.</source>
        <translation>%1: укажите только имя файла; сетка хранится в папке высот.</translation>
    </message>
    <message>
        <source>The grid could not be built.</source>
        <translation>Не удалось построить сетку.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now and at every start.</source>
        <translation>%1 теперь сетка высот, в том числе при каждом запуске.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now; the settings could not be saved to %2, so the next start does not know it.</source>
        <translation>%1 теперь сетка высот; настройки не удалось сохранить в %2, поэтому при следующем запуске она не будет известна.</translation>
    </message>
</context>
<context>
    <name>TFrmSettings</name>
    <message>
        <source>Settings...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Visual</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>Download manager</source>
        <translation>Менеджер загрузок</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Выбрать папку</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1. Check that its folder can be written and the disk is not full.</source>
        <translation>Не удалось сохранить настройки в %1. Проверьте, что в папку можно писать и диск не заполнен.</translation>
    </message>
    <message>
        <source>Cannot store the proxy password</source>
        <translation>Не удаётся сохранить пароль прокси</translation>
    </message>
    <message>
        <source>Some settings needs restart application</source>
        <translation>Некоторые настройки требуют перезапуска программы</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Автоматически проверять обновления</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Папки</translation>
    </message>
    <message>
        <source>User tracklogs</source>
        <translation>Треки пользователя</translation>
    </message>
    <message>
        <source>Tile cache</source>
        <translation>Кэш тайлов</translation>
    </message>
    <message>
        <source>Map elevations</source>
        <translation>Высоты карты</translation>
    </message>
    <message>
        <source>Refresh older than</source>
        <translation>Обновлять старше</translation>
    </message>
    <message>
        <source>days</source>
        <translation>дн.</translation>
    </message>
    <message>
        <source>Delete older than</source>
        <translation>Удалять старше</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Отображение</translation>
    </message>
    <message>
        <source>Show crosshair</source>
        <translation>Показывать перекрестие</translation>
    </message>
    <message>
        <source>Kinetic move</source>
        <translation>Кинетическая прокрутка</translation>
    </message>
    <message>
        <source>Pause threshold</source>
        <translation>Порог паузы</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Ascent hysteresis</source>
        <translation>Гистерезис подъёма</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>Only Karvela Slovakia options</source>
        <translation>Параметры только для Karvela Словакия</translation>
    </message>
    <message>
        <source>Prefer high quality tiles (png) - slower download</source>
        <translation>Предпочитать тайлы высокого качества (png) - загрузка медленнее</translation>
    </message>
    <message>
        <source>Use DPC - automatically synchronize all new rendered tiles (cache &amp;&amp; offline)</source>
        <translation>Использовать DPC - автоматически синхронизировать все новые отрисованные тайлы (кэш &amp;&amp; офлайн)</translation>
    </message>
    <message>
        <source>Car map</source>
        <translation>Автомобильная карта</translation>
    </message>
    <message>
        <source>Hiking layer</source>
        <translation>Туристический слой</translation>
    </message>
    <message>
        <source>Cycle layer</source>
        <translation>Велосипедный слой</translation>
    </message>
    <message>
        <source>DPC cache only for zoom range</source>
        <translation>Кэш DPC только для масштабов</translation>
    </message>
    <message>
        <source>Latest changeset no.</source>
        <translation>Последний набор правок №</translation>
    </message>
    <message>
        <source>!!! Warning !!! Use DPC only with unlimited internet connection !!!</source>
        <translation>!!! Внимание !!! Используйте DPC только с безлимитным интернетом !!!</translation>
    </message>
    <message>
        <source>Proxy settings</source>
        <translation>Настройки прокси</translation>
    </message>
    <message>
        <source>Enable proxy</source>
        <translation>Использовать прокси</translation>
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
        <translation>Серверы</translation>
    </message>
    <message>
        <source>OpenStreetMap tiles</source>
        <translation>Тайлы OpenStreetMap</translation>
    </message>
    <message>
        <source>Karvela map tiles</source>
        <translation>Тайлы карты Karvela</translation>
    </message>
    <message>
        <source>Nominatim search</source>
        <translation>Поиск Nominatim</translation>
    </message>
    <message>
        <source>Karvela search</source>
        <translation>Поиск Karvela</translation>
    </message>
    <message>
        <source>Karvela routing</source>
        <translation>Маршрутизация Karvela</translation>
    </message>
    <message>
        <source>YOURS routing</source>
        <translation>Маршрутизация YOURS</translation>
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
        <translation>Удалённое управление JOSM</translation>
    </message>
    <message>
        <source>Elevation data downloads</source>
        <translation>Загрузка данных высот</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Проверка обновлений</translation>
    </message>
    <message>
        <source>Tile caches</source>
        <translation>Кэши тайлов</translation>
    </message>
</context>
<context>
    <name>TKxMapTrackProfile</name>
    <message>
        <source>Distance [km]</source>
        <translation>Расстояние [км]</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Elevation [m]</source>
        <translation>Высота [м]</translation>
    </message>
    <message>
        <source>Speed [km/h]</source>
        <translation>Скорость [км/ч]</translation>
    </message>
    <message>
        <source>This layer has no track.</source>
        <translation>В этом слое нет трека.</translation>
    </message>
    <message>
        <source>All points of this track lie on one spot.</source>
        <translation>Все точки этого трека лежат в одном месте.</translation>
    </message>
    <message>
        <source>This track has no elevations.</source>
        <translation>У этого трека нет высот.</translation>
    </message>
    <message>
        <source>Along the distance</source>
        <translation>По расстоянию</translation>
    </message>
    <message>
        <source>Along the time</source>
        <translation>По времени</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Distance: %1 km</source>
        <translation>Расстояние: %1 км</translation>
    </message>
    <message>
        <source>Elevation: %1 m</source>
        <translation>Высота: %1 м</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Время: %1</translation>
    </message>
    <message>
        <source>Speed: %1 km/h</source>
        <translation>Скорость: %1 км/ч</translation>
    </message>
</context>
<context>
    <name>TLayerChooser</name>
    <message>
        <source>OpenStreetMap [world]</source>
        <translation>OpenStreetMap [мир]</translation>
    </message>
    <message>
        <source>Karvela Slovakia</source>
        <translation>Karvela Словакия</translation>
    </message>
    <message>
        <source>Karvela Hiking</source>
        <translation>Karvela туристическая</translation>
    </message>
    <message>
        <source>Karvela Cycle</source>
        <translation>Karvela велосипедная</translation>
    </message>
    <message>
        <source>Karvela Ski</source>
        <translation>Karvela лыжная</translation>
    </message>
    <message>
        <source>Blank map</source>
        <translation>Пустая карта</translation>
    </message>
    <message>
        <source>KV gallery</source>
        <translation>Галерея KV</translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation>Геокэшинг</translation>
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
        <translation>Время пеших переходов</translation>
    </message>
    <message>
        <source>Completeness</source>
        <translation>Полнота</translation>
    </message>
    <message>
        <source>Base layers</source>
        <translation>Базовые карты</translation>
    </message>
    <message>
        <source>Additional layers</source>
        <translation>Дополнительные слои</translation>
    </message>
</context>
<context>
    <name>TLayerFileLoader</name>
    <message>
        <source>Opening it needs about %1 MB of memory, and only %2 MB are free.</source>
        <translation>Для открытия нужно около %1 МБ памяти, а свободно только %2 МБ.</translation>
    </message>
</context>
<context>
    <name>TMapContextMenu</name>
    <message>
        <source>Center map here</source>
        <translation>Центрировать карту здесь</translation>
    </message>
    <message>
        <source>Add marker here</source>
        <translation>Поставить метку здесь</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Нарисовать трек</translation>
    </message>
    <message>
        <source>Start from here</source>
        <translation>Старт отсюда</translation>
    </message>
    <message>
        <source>Add stopover</source>
        <translation>Добавить промежуточную точку</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Маршрут сюда</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Редактирование</translation>
    </message>
    <message>
        <source>Split track</source>
        <translation>Разделить трек</translation>
    </message>
    <message>
        <source>Download OSM area (beta)</source>
        <translation>Загрузить область OSM (бета)</translation>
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
        <translation>Удалённое управление JOSM</translation>
    </message>
    <message>
        <source>Copy Z/X/Y</source>
        <translation>Копировать Z/X/Y</translation>
    </message>
    <message>
        <source>Copy Lat/Lon</source>
        <translation>Копировать шир./долг.</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>Копировать %1</translation>
    </message>
    <message>
        <source>Download for offline use...</source>
        <translation>Загрузить для работы офлайн...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Отменить: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Повторить: %1</translation>
    </message>
</context>
<context>
    <name>TMapTileLayer</name>
    <message>
        <source>The file is no MBTiles file, or it cannot be read.</source>
        <translation>Файл не является файлом MBTiles или не читается.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Файл не существует.</translation>
    </message>
</context>
<context>
    <name>TMessageBar</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TOfflineProgress</name>
    <message>
        <source>Download for offline use</source>
        <translation>Загрузка для работы офлайн</translation>
    </message>
    <message>
        <source>Tiles:</source>
        <translation>Тайлы:</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>Получено:</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Осталось:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>%1/s, %2 tiles/s</source>
        <translation>%1/с, %2 тайлов/с</translation>
    </message>
    <message>
        <source>Cancelled. The download can be resumed at the next start.</source>
        <translation>Отменено. Загрузку можно будет продолжить при следующем запуске.</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Приостановлено.</translation>
    </message>
</context>
<context>
    <name>TOnlineServices</name>
    <message>
        <source>Downloading OSM data...</source>
        <translation>Загрузка данных OSM...</translation>
    </message>
    <message>
        <source>Parsing OSM data...</source>
        <translation>Обработка данных OSM...</translation>
    </message>
</context>
<context>
    <name>TPositionFormatChoice</name>
    <message>
        <source>Decimal degrees</source>
        <translation>Десятичные градусы</translation>
    </message>
    <message>
        <source>Deg. min. sec.</source>
        <translation>Град. мин. сек.</translation>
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
        <translation>Координаты</translation>
    </message>
    <message>
        <source>EPSG code %1 names no coordinate system known here.</source>
        <translation>Код EPSG %1 не обозначает ни одной известной здесь системы координат.</translation>
    </message>
    <message>
        <source>EPSG code %1 names %2, which is not a projected system.</source>
        <translation>Код EPSG %1 обозначает %2, а это не проекционная система.</translation>
    </message>
    <message>
        <source>Unknown code</source>
        <translation>Неизвестный код</translation>
    </message>
</context>
<context>
    <name>TTileServerNotice</name>
    <message>
        <source>The tile server cannot be reached (%1). Cached tiles are shown.</source>
        <translation>Сервер тайлов недоступен (%1). Показываются тайлы из кэша.</translation>
    </message>
</context>
<context>
    <name>TTrackStatisticsView</name>
    <message>
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Точки</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Moving time</source>
        <translation>Время в движении</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Ср. скорость</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Макс. скорость</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Подъём</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Спуск</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Мин. высота</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Макс. высота</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Show or hide the track</source>
        <translation>Показать или скрыть трек</translation>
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
        <translation>В слое «%1» есть несохранённые изменения.</translation>
    </message>
    <message>
        <source>The layers &quot;%1&quot; have changes that are not saved.</source>
        <translation>В слоях «%1» есть несохранённые изменения.</translation>
    </message>
    <message>
        <source>Save them as GPX files?</source>
        <translation>Сохранить их как файлы GPX?</translation>
    </message>
    <message>
        <source>Save &quot;%1&quot;</source>
        <translation>Сохранить «%1»</translation>
    </message>
    <message>
        <source>GPX tracklog (*.gpx)</source>
        <translation>Трек GPX (*.gpx)</translation>
    </message>
</context>
</TS>
