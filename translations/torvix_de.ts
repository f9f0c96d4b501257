<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>Desktop map browser.</source>
        <translation>Kartenbetrachter für den Desktop.</translation>
    </message>
    <message>
        <source>Map files to open: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP or MBTiles.</source>
        <translation>Zu öffnende Kartendateien: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP oder MBTiles.</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>delete markers and points</source>
        <translation>Markierungen und Punkte löschen</translation>
    </message>
    <message>
        <source>delete markers</source>
        <translation>Markierungen löschen</translation>
    </message>
    <message>
        <source>delete points</source>
        <translation>Punkte löschen</translation>
    </message>
    <message>
        <source>add marker</source>
        <translation>Markierung setzen</translation>
    </message>
    <message>
        <source>draw point</source>
        <translation>Punkt zeichnen</translation>
    </message>
    <message>
        <source>split track</source>
        <translation>Track teilen</translation>
    </message>
    <message>
        <source>move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>rename marker</source>
        <translation>Markierung umbenennen</translation>
    </message>
    <message>
        <source>clear layer</source>
        <translation>Ebene leeren</translation>
    </message>
    <message>
        <source>delete layer</source>
        <translation>Ebene löschen</translation>
    </message>
    <message>
        <source>rename layer</source>
        <translation>Ebene umbenennen</translation>
    </message>
</context>
<context>
    <name>ElevationGrid</name>
    <message>
        <source>Skipped %1: not a file</source>
        <translation>Übersprungen %1: keine Datei</translation>
    </message>
    <message>
        <source>Skipped %1: %2 bytes is the size of no tile</source>
        <translation>Übersprungen %1: %2 Bytes ist keine Kachelgröße</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cancelled; nothing was written.</source>
        <translation>Abgebrochen; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Skipped %1: not a tile name</source>
        <translation>Übersprungen %1: kein Kachelname</translation>
    </message>
    <message>
        <source>Skipped %1: tile %2 is already listed</source>
        <translation>Übersprungen %1: Kachel %2 ist bereits aufgeführt</translation>
    </message>
    <message>
        <source>No tile to build a grid from.</source>
        <translation>Keine Kachel, aus der ein Raster erstellt werden kann.</translation>
    </message>
    <message>
        <source>The tiles span %1 x %2 degrees: a grid of %3 MB is more than the %4 MB allowed; nothing is built.</source>
        <translation>Die Kacheln umfassen %1 x %2 Grad: ein Raster von %3 MB ist mehr als die erlaubten %4 MB; es wird nichts erstellt.</translation>
    </message>
    <message>
        <source>Not enough memory for a grid of %1 MB; nothing was written.</source>
        <translation>Nicht genug Speicher für ein Raster von %1 MB; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Skipped %1: %2</source>
        <translation>Übersprungen %1: %2</translation>
    </message>
    <message>
        <source>3 arc-seconds</source>
        <translation>3 Bogensekunden</translation>
    </message>
    <message>
        <source>1 arc-second</source>
        <translation>1 Bogensekunde</translation>
    </message>
    <message>
        <source>Read %1: %2</source>
        <translation>Gelesen %1: %2</translation>
    </message>
    <message>
        <source>Read %1: %2, %3 voids</source>
        <translation>Gelesen %1: %2, %3 Lücken</translation>
    </message>
    <message>
        <source>No tile could be read; nothing was written.</source>
        <translation>Keine Kachel konnte gelesen werden; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1: %2 voids filled</source>
        <translation>%1: %2 Lücken gefüllt</translation>
    </message>
    <message>
        <source>%1: no valid height; its heights are 0</source>
        <translation>%1: keine gültige Höhe; ihre Höhen sind 0</translation>
    </message>
    <message>
        <source>Bounds: latitude %1 to %2, longitude %3 to %4</source>
        <translation>Grenzen: Breite %1 bis %2, Länge %3 bis %4</translation>
    </message>
    <message>
        <source>Size: %1 x %2 cells, %3 MB</source>
        <translation>Größe: %1 x %2 Zellen, %3 MB</translation>
    </message>
    <message>
        <source>Wrote %1 in %2 ms</source>
        <translation>%1 in %2 ms geschrieben</translation>
    </message>
    <message>
        <source>More than %1 files chosen.</source>
        <translation>Mehr als %1 Dateien ausgewählt.</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>More than %1 tiles listed.</source>
        <translation>Mehr als %1 Kacheln aufgeführt.</translation>
    </message>
    <message>
        <source>no such tile</source>
        <translation>diese Kachel gibt es nicht</translation>
    </message>
</context>
<context>
    <name>FileReaders</name>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The file declares the text encoding &quot;%1&quot;, which this program cannot decode; its text is read as UTF-8.</source>
        <translation>Die Datei gibt die Textkodierung „%1“ an, die dieses Programm nicht dekodieren kann; ihr Text wird als UTF-8 gelesen.</translation>
    </message>
    <message>
        <source>The file cannot be opened (%1).</source>
        <translation>Die Datei kann nicht geöffnet werden (%1).</translation>
    </message>
    <message>
        <source>The file cannot be read (%1).</source>
        <translation>Die Datei kann nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The file changed or could not be read while loading.</source>
        <translation>Die Datei hat sich beim Laden geändert oder konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>it is not %1</source>
        <translation>sie ist kein %1</translation>
    </message>
    <message>
        <source>The file is not a FIT file.</source>
        <translation>Die Datei ist keine FIT-Datei.</translation>
    </message>
    <message>
        <source>The FIT file is damaged at byte %1: nothing after it is read.</source>
        <translation>Die FIT-Datei ist bei Byte %1 beschädigt: nichts danach wird gelesen.</translation>
    </message>
    <message>
        <source>The FIT file&apos;s checksum is wrong: it may be damaged.</source>
        <translation>Die Prüfsumme der FIT-Datei ist falsch: sie ist möglicherweise beschädigt.</translation>
    </message>
    <message>
        <source>The GeoJSON file nests its objects too deep to be read.</source>
        <translation>Die GeoJSON-Datei verschachtelt ihre Objekte zu tief, um gelesen zu werden.</translation>
    </message>
    <message>
        <source>The GeoJSON file is damaged: %1 (at byte %2).</source>
        <translation>Die GeoJSON-Datei ist beschädigt: %1 (bei Byte %2).</translation>
    </message>
    <message>
        <source>The file is not GeoJSON: it names no GeoJSON type.</source>
        <translation>Die Datei ist kein GeoJSON: sie nennt keinen GeoJSON-Typ.</translation>
    </message>
    <message>
        <source>a GPX document</source>
        <translation>GPX-Dokument</translation>
    </message>
    <message>
        <source>it holds no waypoints, routes or tracks</source>
        <translation>sie enthält keine Wegpunkte, Routen oder Tracks</translation>
    </message>
    <message>
        <source>The KMZ file is damaged: %1.</source>
        <translation>Die KMZ-Datei ist beschädigt: %1.</translation>
    </message>
    <message>
        <source>The KML document in this KMZ file unpacks to more than %1 MB; it is not read.</source>
        <translation>Das KML-Dokument in dieser KMZ-Datei ist entpackt größer als %1 MB; es wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The file is not a KMZ archive that can be read.</source>
        <translation>Die Datei ist kein lesbares KMZ-Archiv.</translation>
    </message>
    <message>
        <source>The KMZ file holds no KML document.</source>
        <translation>Die KMZ-Datei enthält kein KML-Dokument.</translation>
    </message>
    <message>
        <source>Invalid argument to date encode.</source>
        <translation>Ungültiges Datum.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>„%1“ ist keine gültige Gleitkommazahl</translation>
    </message>
    <message>
        <source>Invalid argument to time encode.</source>
        <translation>Ungültige Uhrzeit.</translation>
    </message>
    <message>
        <source>it has no RMC sentences, the ones that give positions</source>
        <translation>sie hat keine RMC-Sätze, die die Positionen angeben</translation>
    </message>
    <message>
        <source>none of its RMC sentences gives a valid position</source>
        <translation>keiner ihrer RMC-Sätze gibt eine gültige Position an</translation>
    </message>
    <message>
        <source>Duplicates not allowed</source>
        <translation>Duplikate sind nicht erlaubt</translation>
    </message>
    <message>
        <source>an OpenStreetMap document</source>
        <translation>OpenStreetMap-Dokument</translation>
    </message>
    <message>
        <source>it has no ways, the only part of OpenStreetMap data shown</source>
        <translation>sie hat keine Wege, den einzigen angezeigten Teil der OpenStreetMap-Daten</translation>
    </message>
    <message>
        <source>The PBF file is damaged: %1.</source>
        <translation>Die PBF-Datei ist beschädigt: %1.</translation>
    </message>
    <message>
        <source>The PBF file uses a compression that is not supported.</source>
        <translation>Die PBF-Datei verwendet eine nicht unterstützte Komprimierung.</translation>
    </message>
    <message>
        <source>The PBF file needs the feature &quot;%1&quot;, which is not supported.</source>
        <translation>Die PBF-Datei benötigt die Funktion „%1“, die nicht unterstützt wird.</translation>
    </message>
    <message>
        <source>Not SHP file</source>
        <translation>Keine SHP-Datei</translation>
    </message>
    <message>
        <source>The shapefile is damaged: its header is incomplete.</source>
        <translation>Das Shapefile ist beschädigt: sein Kopf ist unvollständig.</translation>
    </message>
    <message>
        <source>Unimplemented type. Please contact us.</source>
        <translation>Nicht unterstützter Typ. Bitte kontaktieren Sie uns.</translation>
    </message>
    <message>
        <source>The shapefile is damaged: record %1 %2.</source>
        <translation>Das Shapefile ist beschädigt: Datensatz %1 %2.</translation>
    </message>
    <message>
        <source>it holds no shapes with a position</source>
        <translation>sie enthält keine Formen mit einer Position</translation>
    </message>
    <message>
        <source>The %1 file ends early: it may be incomplete.</source>
        <translation>Die %1-Datei endet zu früh: sie ist möglicherweise unvollständig.</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>%1 ends early: it may be incomplete</source>
        <translation>%1 endet zu früh: möglicherweise unvollständig</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show.</source>
        <translation>Die Datei enthält nichts, was dieses Programm anzeigen kann.</translation>
    </message>
    <message>
        <source>The file holds nothing this program can show: %1.</source>
        <translation>Die Datei enthält nichts, was dieses Programm anzeigen kann: %1.</translation>
    </message>
    <message>
        <source>The GeoJSON file&apos;s coordinate system (%1) cannot be used: %2.</source>
        <translation>Das Koordinatensystem der GeoJSON-Datei (%1) kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>no registry of systems names it</source>
        <translation>es ist in keinem Register von Koordinatensystemen verzeichnet</translation>
    </message>
    <message>
        <source>The file holds projected coordinates, but no .prj file beside it says in which system.</source>
        <translation>Die Datei enthält projizierte Koordinaten, aber keine .prj-Datei daneben gibt an, in welchem System.</translation>
    </message>
    <message>
        <source>Its points cannot be transformed from the coordinate system of its .prj file: %1.</source>
        <translation>Ihre Punkte können nicht aus dem Koordinatensystem ihrer .prj-Datei transformiert werden: %1.</translation>
    </message>
    <message>
        <source>The .prj file beside it names no coordinate system that can be read: %1.</source>
        <translation>Die .prj-Datei daneben nennt kein lesbares Koordinatensystem: %1.</translation>
    </message>
</context>
<context>
    <name>LoadConfig</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht erstellt werden</translation>
    </message>
</context>
<context>
    <name>OfflineDownload</name>
    <message>
        <source>The cache cannot be opened.</source>
        <translation>Der Cache kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The cache could not be emptied: %1</source>
        <translation>Der Cache konnte nicht geleert werden: %1</translation>
    </message>
    <message>
        <source>There are no tiles to download.</source>
        <translation>Es gibt keine Kacheln zum Herunterladen.</translation>
    </message>
    <message>
        <source>%1 comes from the OpenStreetMap Foundation&apos;s tile servers, which do not allow bulk downloads. It cannot be downloaded for offline use.</source>
        <translation>%1 stammt von den Kachelservern der OpenStreetMap Foundation, die keine Massendownloads erlauben. Diese Ebene kann nicht für die Offline-Nutzung heruntergeladen werden.</translation>
    </message>
    <message>
        <source>The download has more than %1 tiles, too many for one download. Choose a smaller area or fewer zoom levels.</source>
        <translation>Der Download umfasst mehr als %1 Kacheln, zu viele für einen einzigen Download. Wählen Sie einen kleineren Bereich oder weniger Zoomstufen.</translation>
    </message>
    <message>
        <source>This is a large download: %1 tiles. It takes a while and a lot of the tile server&apos;s capacity.</source>
        <translation>Dies ist ein großer Download: %1 Kacheln. Er dauert eine Weile und beansprucht den Kachelserver stark.</translation>
    </message>
    <message>
        <source>The program is offline. Switch online mode on and resume the download.</source>
        <translation>Das Programm ist offline. Schalten Sie den Online-Modus ein und setzen Sie den Download fort.</translation>
    </message>
    <message>
        <source>The tile server cannot be reached. Resume the download once the connection is back.</source>
        <translation>Der Kachelserver ist nicht erreichbar. Setzen Sie den Download fort, sobald die Verbindung wieder besteht.</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh</source>
        <translation>%1 Kacheln gespeichert, %2 bereits aktuell</translation>
    </message>
    <message>
        <source>%1 tiles stored, %2 already fresh, %3 failed</source>
        <translation>%1 Kacheln gespeichert, %2 bereits aktuell, %3 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Download for offline use</source>
        <translation>Download für die Offline-Nutzung</translation>
    </message>
    <message>
        <source>Width of the corridor along the track, in kilometres:</source>
        <translation>Breite des Korridors entlang des Tracks in Kilometern:</translation>
    </message>
    <message>
        <source>The area the map shows.</source>
        <translation>Der auf der Karte angezeigte Bereich.</translation>
    </message>
    <message>
        <source>The rectangle drawn on the map.</source>
        <translation>Das auf der Karte gezeichnete Rechteck.</translation>
    </message>
    <message>
        <source>Along %1, %2 km wide.</source>
        <translation>Entlang des Tracks %1, %2 km breit.</translation>
    </message>
    <message>
        <source>A download for offline use is under way. Cancel it or let it finish first.</source>
        <translation>Ein Download für die Offline-Nutzung läuft bereits. Brechen Sie ihn ab oder warten Sie, bis er abgeschlossen ist.</translation>
    </message>
    <message>
        <source>No shown layer can be downloaded: opened MBTiles files are offline already.</source>
        <translation>Keine der angezeigten Ebenen kann heruntergeladen werden: geöffnete MBTiles-Dateien sind bereits offline verfügbar.</translation>
    </message>
    <message>
        <source>A download for offline use of %1 was not finished: %2 of %3 tiles are done. Continue it now?</source>
        <translation>Ein Download von %1 für die Offline-Nutzung wurde nicht abgeschlossen: %2 von %3 Kacheln sind fertig. Jetzt fortsetzen?</translation>
    </message>
</context>
<context>
    <name>OnlineServices</name>
    <message>
        <source>Zoom in: the area is too large to download (limit 0.25 square degrees).</source>
        <translation>Bitte hineinzoomen: der Bereich ist zu groß zum Herunterladen (Grenze 0,25 Quadratgrad).</translation>
    </message>
    <message>
        <source>The Karvela project&apos;s search API</source>
        <translation>Die Such-API des Karvela-Projekts</translation>
    </message>
    <message>
        <source>Karvela routing API</source>
        <translation>Karvela-Routing-API</translation>
    </message>
    <message>
        <source>%1 cannot be reached (%2).</source>
        <translation>%1 ist nicht erreichbar (%2).</translation>
    </message>
    <message>
        <source>%1 answered with HTTP status %2.</source>
        <translation>%1 antwortete mit HTTP-Status %2.</translation>
    </message>
    <message>
        <source>The answer could not be read.</source>
        <translation>Die Antwort konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Can&apos;t resolve WMS capabilities.</source>
        <translation>Die WMS-Capabilities können nicht ausgewertet werden.</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Search city, street, object</source>
        <translation>Stadt, Straße, Objekt suchen</translation>
    </message>
    <message>
        <source>Error when checking new version. Please, try again later.</source>
        <translation>Fehler bei der Suche nach einer neuen Version. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>You are using the latest version of Torvix.</source>
        <translation>Sie verwenden die neueste Version von Torvix.</translation>
    </message>
    <message>
        <source>Found new version %s. Do you want to upgrade?</source>
        <translation>Neue Version %s gefunden. Möchten Sie aktualisieren?</translation>
    </message>
    <message>
        <source>Downloading failed</source>
        <translation>Herunterladen fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>SaveFormats</name>
    <message>
        <source>GPX tracklog (*.gpx);;</source>
        <translation>GPX-Tracklog (*.gpx);;</translation>
    </message>
</context>
<context>
    <name>StartupGrid</name>
    <message>
        <source>Error loading elevation grid file %1</source>
        <translation>Fehler beim Laden der Höhenrasterdatei %1</translation>
    </message>
</context>
<context>
    <name>TCacheManagementPage</name>
    <message>
        <source>Cache</source>
        <translation>Cache</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Kacheln</translation>
    </message>
    <message>
        <source>Empty cache</source>
        <translation>Cache leeren</translation>
    </message>
    <message>
        <source>Remove every tile of the cache %1? Its tiles are then fetched again when the map needs them.</source>
        <translation>Alle Kacheln aus dem Cache %1 entfernen? Sie werden dann erneut geladen, wenn die Karte sie braucht.</translation>
    </message>
</context>
<context>
    <name>TFileDownload</name>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>TFraLayers</name>
    <message>
        <source>Change layer name</source>
        <translation>Ebene umbenennen</translation>
    </message>
    <message>
        <source>Enter new layer name</source>
        <translation>Neuen Namen der Ebene eingeben</translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; has unsaved changes. Save them?</source>
        <translation>Die Ebene „%1“ hat ungespeicherte Änderungen. Speichern?</translation>
    </message>
    <message>
        <source>Tile layers opacity</source>
        <translation>Kachel-Deckkraft</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Zoom to extents</source>
        <translation>Auf Ausdehnung zoomen</translation>
    </message>
    <message>
        <source>Edit track mode</source>
        <translation>Track bearbeiten</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Clear content</source>
        <translation>Inhalt leeren</translation>
    </message>
    <message>
        <source>Delete layer</source>
        <translation>Ebene löschen</translation>
    </message>
    <message>
        <source>Tracklog distance %1 km</source>
        <translation>Tracklog-Distanz %1 km</translation>
    </message>
    <message>
        <source>Opening tracklogs...</source>
        <translation>Tracklogs werden geöffnet...</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>%1 wird geöffnet</translation>
    </message>
    <message>
        <source>Its tiles are for zooms %1 to %2, and the map shows zooms %3 to %4: nothing of it can be seen.</source>
        <translation>Ihre Kacheln gelten für die Zoomstufen %1 bis %2, die Karte zeigt die Zoomstufen %3 bis %4: davon ist nichts zu sehen.</translation>
    </message>
    <message>
        <source>All supported formats (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;All files (*.*);;GPX tracklog (.gpx) (*.gpx);;Openstreetmap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shape file (.shp) (*.shp);;mbtiles fomat (*.mbtiles) (*.mbtiles);;Openstreetmap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</source>
        <translation>Alle unterstützten Formate (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;Alle Dateien (*.*);;GPX-Tracklog (.gpx) (*.gpx);;OpenStreetMap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shapefile (.shp) (*.shp);;MBTiles-Format (*.mbtiles) (*.mbtiles);;OpenStreetMap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</translation>
    </message>
    <message>
        <source>Download for offline use along this track...</source>
        <translation>Entlang dieses Tracks für die Offline-Nutzung herunterladen...</translation>
    </message>
</context>
<context>
    <name>TFraRoutePlanner</name>
    <message>
        <source>YOURS Motorcar</source>
        <translation>YOURS Auto</translation>
    </message>
    <message>
        <source>YOURS Bicycle </source>
        <translation>YOURS Fahrrad </translation>
    </message>
    <message>
        <source>YOURS Foot </source>
        <translation>YOURS zu Fuß </translation>
    </message>
    <message>
        <source>Karvela Motorcar (sk)</source>
        <translation>Karvela Auto (sk)</translation>
    </message>
    <message>
        <source>Karvela Bicycle (sk)</source>
        <translation>Karvela Fahrrad (sk)</translation>
    </message>
    <message>
        <source>Karvela Hiking (sk)</source>
        <translation>Karvela Wandern (sk)</translation>
    </message>
    <message>
        <source>Karvela Foot (sk)</source>
        <translation>Karvela zu Fuß (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: shortest (sk)</source>
        <translation>Beta BPACK: kürzeste (sk)</translation>
    </message>
    <message>
        <source>Beta BPACK: fastest (sk)</source>
        <translation>Beta BPACK: schnellste (sk)</translation>
    </message>
    <message>
        <source>Fastest (highways)</source>
        <translation>Schnellste (Autobahnen)</translation>
    </message>
    <message>
        <source>Currently without stopover support</source>
        <translation>Zwischenziele werden derzeit nicht unterstützt</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Von der Karte entfernen</translation>
    </message>
    <message>
        <source>Routing in progress...</source>
        <translation>Route wird berechnet...</translation>
    </message>
    <message>
        <source>Route distance %1 km and time %2</source>
        <translation>Routenlänge %1 km, Fahrzeit %2</translation>
    </message>
</context>
<context>
    <name>TFraSearch</name>
    <message>
        <source>Start routing from here</source>
        <translation>Route von hier starten</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Route hierher</translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation>Von der Karte entfernen</translation>
    </message>
    <message>
        <source>Searching in progress...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message numerus="yes">
        <source>Found %n results</source>
        <translation>
            <numerusform>%n Ergebnis gefunden</numerusform>
            <numerusform>%n Ergebnisse gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation>Kein Eintrag ausgewählt</translation>
    </message>
    <message>
        <source>%1 is not a position on the globe: a value is out of range.</source>
        <translation>%1 ist keine Position auf der Erde: ein Wert liegt außerhalb des gültigen Bereichs.</translation>
    </message>
</context>
<context>
    <name>TFraTracklogs</name>
    <message>
        <source>Your tracklog folder is not set! Please change it in Settings.</source>
        <translation>Ihr Tracklog-Ordner ist nicht festgelegt! Bitte ändern Sie ihn in den Einstellungen.</translation>
    </message>
</context>
<context>
    <name>TFrmAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Release %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, available under the Open Database License (ODbL) at openstreetmap.org. Map tiles: the OpenStreetMap tile service (CC BY-SA) and the Karvela map project (under the project&apos;s terms of use).

Place search: Nominatim on OpenStreetMap data (ODbL) and the Karvela project&apos;s search.

Routing: YOURS (gosmore) on OpenStreetMap data (ODbL) and the Karvela project&apos;s routing.

Elevation: the elevation grid of Slovakia from the Karvela map project, under the project&apos;s terms of use.</source>
        <translation>Kartendaten © OpenStreetMap-Mitwirkende, verfügbar unter der Open Database License (ODbL) auf openstreetmap.org. Kartenkacheln: der Kacheldienst von OpenStreetMap (CC BY-SA) und das Kartenprojekt Karvela (gemäß den Nutzungsbedingungen des Projekts).

Ortssuche: Nominatim auf OpenStreetMap-Daten (ODbL) und die Suche des Karvela-Projekts.

Routing: YOURS (gosmore) auf OpenStreetMap-Daten (ODbL) und das Routing des Karvela-Projekts.

Höhen: das Höhenraster der Slowakei vom Kartenprojekt Karvela, gemäß den Nutzungsbedingungen des Projekts.</translation>
    </message>
</context>
<context>
    <name>TFrmDownloadManager</name>
    <message>
        <source>Download manager</source>
        <translation>Download-Manager</translation>
    </message>
    <message>
        <source>Offline data</source>
        <translation>Offline-Daten</translation>
    </message>
    <message>
        <source>Elevation matrix Slovakia (98.3 MB)</source>
        <translation>Höhenmodell Slowakei (98,3 MB)</translation>
    </message>
    <message>
        <source>Downloaded, click here for info</source>
        <translation>Heruntergeladen, für Infos hier klicken</translation>
    </message>
    <message>
        <source>Please contact us for other countries...</source>
        <translation>Für andere Länder kontaktieren Sie uns bitte...</translation>
    </message>
    <message>
        <source>This form is accessible later via program settings.</source>
        <translation>Später über die Einstellungen erreichbar.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Download canceled</source>
        <translation>Download abgebrochen</translation>
    </message>
    <message>
        <source>Files downloaded and installed. Please restart application</source>
        <translation>Dateien heruntergeladen und installiert. Bitte starten Sie das Programm neu</translation>
    </message>
    <message>
        <source>The download server could not be reached (%1).</source>
        <translation>Der Download-Server war nicht erreichbar (%1).</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>Der Server antwortete mit HTTP-Status %1.</translation>
    </message>
    <message>
        <source>The downloaded file is not an elevation grid. The file in place is kept.</source>
        <translation>Die heruntergeladene Datei ist kein Höhenraster. Die vorhandene Datei bleibt erhalten.</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Torvix by VELMORA</source>
        <translation>Torvix von VELMORA</translation>
    </message>
    <message>
        <source>You are outside of Slovakia.</source>
        <translation>Sie befinden sich außerhalb der Slowakei.</translation>
    </message>
    <message>
        <source>PNG screenshot (*.png)</source>
        <translation>PNG-Bildschirmfoto (*.png)</translation>
    </message>
    <message>
        <source>JPEG screenshot (*.jpg)</source>
        <translation>JPEG-Bildschirmfoto (*.jpg)</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Route planner</source>
        <translation>Routenplaner</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Tracklogs</source>
        <translation>Tracklogs</translation>
    </message>
    <message>
        <source>Online mode</source>
        <translation>Online-Modus</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, licensed under the Open Database License (ODbL)</source>
        <translation>Kartendaten © OpenStreetMap-Mitwirkende, lizenziert unter der Open Database License (ODbL)</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Lat</source>
        <translation>Br.</translation>
    </message>
    <message>
        <source>Lon</source>
        <translation>Lä.</translation>
    </message>
    <message>
        <source>Ele</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>ele</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
</context>
<context>
    <name>TFrmMapObjectInfo</name>
    <message>
        <source>Node properties</source>
        <translation>Punkteigenschaften</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFrmOfflineDownload</name>
    <message>
        <source>Download for offline use</source>
        <translation>Download für die Offline-Nutzung</translation>
    </message>
    <message>
        <source>Layers:</source>
        <translation>Ebenen:</translation>
    </message>
    <message>
        <source>Zoom from</source>
        <translation>Zoom von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Tiles:</source>
        <translation>Kacheln:</translation>
    </message>
    <message>
        <source>Already in the cache and fresh:</source>
        <translation>Bereits aktuell im Cache:</translation>
    </message>
    <message>
        <source>Estimated size:</source>
        <translation>Geschätzte Größe:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>mehr als %1</translation>
    </message>
    <message>
        <source>counting...</source>
        <translation>wird gezählt...</translation>
    </message>
</context>
<context>
    <name>TFrmOpenWMS</name>
    <message>
        <source>Open WMS</source>
        <translation>WMS öffnen</translation>
    </message>
    <message>
        <source>WMS server URL</source>
        <translation>URL des WMS-Servers</translation>
    </message>
    <message>
        <source>Don&apos;t forget ? at end of Url.<byte value="xd"/>
<byte value="xd"/>
Currently displays first layer of WMS. Let us know if you want more.</source>
        <translation>Vergessen Sie nicht das ? am Ende der URL.<byte value="xd"/>
<byte value="xd"/>
Derzeit wird die erste Ebene des WMS angezeigt. Sagen Sie uns Bescheid, wenn Sie mehr möchten.</translation>
    </message>
    <message>
        <source>Open as layer</source>
        <translation>Als Ebene öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TFrmRecovery</name>
    <message>
        <source>Recover unsaved work</source>
        <translation>Wiederherstellung ungespeicherter Arbeit</translation>
    </message>
    <message>
        <source>Torvix did not close normally. These layers had changes that were not saved. They were saved automatically:</source>
        <translation>Torvix wurde nicht normal beendet. Diese Ebenen hatten Änderungen, die nicht gespeichert waren. Sie wurden automatisch gesichert:</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation>Zeitpunkt unbekannt</translation>
    </message>
    <message>
        <source>%1 (saved %2)</source>
        <translation>%1 (gesichert: %2)</translation>
    </message>
</context>
<context>
    <name>TFrmServiceMenu</name>
    <message>
        <source>Service menu</source>
        <translation>Servicemenü</translation>
    </message>
    <message>
        <source>Process SQlite KV elevation</source>
        <translation>SQLite-KV-Höhendaten verarbeiten</translation>
    </message>
    <message>
        <source>Save the grid</source>
        <translation>Raster speichern</translation>
    </message>
    <message>
        <source>File name in the elevation folder %1:</source>
        <translation>Dateiname im Höhenordner %1:</translation>
    </message>
    <message>
        <source>%1 already exists in the elevation folder. Replace it?</source>
        <translation>%1 existiert bereits im Höhenordner. Ersetzen?</translation>
    </message>
    <message>
        <source>The elevation folder %1 cannot be created.</source>
        <translation>Der Höhenordner %1 kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1: give a file name only; the grid is kept in the elevation folder.</source>
        <translation>%1: bitte nur einen Dateinamen angeben; das Raster wird im Höhenordner abgelegt.</translation>
    </message>
    <message>
        <source>The grid could not be built.</source>
        <translation>Das Raster konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now and at every start.</source>
        <translation>%1 ist jetzt und bei jedem Start das Höhenraster.</translation>
    </message>
    <message>
        <source>%1 is the elevation grid now; the settings could not be saved to %2, so the next start does not know it.</source>
        <translation>%1 ist jetzt das Höhenraster; die Einstellungen konnten nicht in %2 gespeichert werden, daher kennt der nächste Start es nicht.</translation>
    </message>
</context>
<context>
    <name>TFrmSettings</name>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Visual</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Download manager</source>
        <translation>Download-Manager</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1. Check that its folder can be written and the disk is not full.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden. Prüfen Sie, ob der Ordner beschreibbar und der Datenträger nicht voll ist.</translation>
    </message>
    <message>
        <source>Cannot store the proxy password</source>
        <translation>Das Proxy-Passwort kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Some settings needs restart application</source>
        <translation>Einige Einstellungen erfordern einen Neustart des Programms</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automatisch nach Updates suchen</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>User tracklogs</source>
        <translation>Eigene Tracklogs</translation>
    </message>
    <message>
        <source>Tile cache</source>
        <translation>Kachel-Cache</translation>
    </message>
    <message>
        <source>Map elevations</source>
        <translation>Höhendaten</translation>
    </message>
    <message>
        <source>Refresh older than</source>
        <translation>Aktualisieren, wenn älter als</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Delete older than</source>
        <translation>Löschen, wenn älter als</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Show crosshair</source>
        <translation>Fadenkreuz anzeigen</translation>
    </message>
    <message>
        <source>Kinetic move</source>
        <translation>Kinetisches Verschieben</translation>
    </message>
    <message>
        <source>Pause threshold</source>
        <translation>Pausenschwelle</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Ascent hysteresis</source>
        <translation>Anstiegshysterese</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Only Karvela Slovakia options</source>
        <translation>Nur Optionen für Karvela Slowakei</translation>
    </message>
    <message>
        <source>Prefer high quality tiles (png) - slower download</source>
        <translation>Kacheln in hoher Qualität bevorzugen (png) - langsamerer Download</translation>
    </message>
    <message>
        <source>Use DPC - automatically synchronize all new rendered tiles (cache &amp;&amp; offline)</source>
        <translation>DPC verwenden - alle neu gerenderten Kacheln automatisch synchronisieren (Cache &amp;&amp; offline)</translation>
    </message>
    <message>
        <source>Car map</source>
        <translation>Autokarte</translation>
    </message>
    <message>
        <source>Hiking layer</source>
        <translation>Wanderebene</translation>
    </message>
    <message>
        <source>Cycle layer</source>
        <translation>Radebene</translation>
    </message>
    <message>
        <source>DPC cache only for zoom range</source>
        <translation>DPC-Cache nur für Zoombereich</translation>
    </message>
    <message>
        <source>Latest changeset no.</source>
        <translation>Letzte Changeset-Nr.</translation>
    </message>
    <message>
        <source>!!! Warning !!! Use DPC only with unlimited internet connection !!!</source>
        <translation>!!! Warnung !!! DPC nur mit unbegrenzter Internetverbindung verwenden !!!</translation>
    </message>
    <message>
        <source>Proxy settings</source>
        <translation>Proxy-Einstellungen</translation>
    </message>
    <message>
        <source>Enable proxy</source>
        <translation>Proxy verwenden</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>OpenStreetMap tiles</source>
        <translation>OpenStreetMap-Kacheln</translation>
    </message>
    <message>
        <source>Karvela map tiles</source>
        <translation>Karvela-Kartenkacheln</translation>
    </message>
    <message>
        <source>Nominatim search</source>
        <translation>Nominatim-Suche</translation>
    </message>
    <message>
        <source>Karvela search</source>
        <translation>Karvela-Suche</translation>
    </message>
    <message>
        <source>Karvela routing</source>
        <translation>Karvela-Routing</translation>
    </message>
    <message>
        <source>YOURS routing</source>
        <translation>YOURS-Routing</translation>
    </message>
    <message>
        <source>OpenStreetMap API</source>
        <translation>OpenStreetMap-API</translation>
    </message>
    <message>
        <source>OpenStreetMap website</source>
        <translation>OpenStreetMap-Website</translation>
    </message>
    <message>
        <source>JOSM remote control</source>
        <translation>JOSM-Fernsteuerung</translation>
    </message>
    <message>
        <source>Elevation data downloads</source>
        <translation>Downloads der Höhendaten</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Update-Prüfung</translation>
    </message>
    <message>
        <source>Tile caches</source>
        <translation>Kachel-Caches</translation>
    </message>
</context>
<context>
    <name>TKxMapTrackProfile</name>
    <message>
        <source>Distance [km]</source>
        <translation>Distanz [km]</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Elevation [m]</source>
        <translation>Höhe [m]</translation>
    </message>
    <message>
        <source>Speed [km/h]</source>
        <translation>Geschwindigkeit [km/h]</translation>
    </message>
    <message>
        <source>This layer has no track.</source>
        <translation>Diese Ebene hat keinen Track.</translation>
    </message>
    <message>
        <source>All points of this track lie on one spot.</source>
        <translation>Alle Punkte dieses Tracks liegen an einer Stelle.</translation>
    </message>
    <message>
        <source>This track has no elevations.</source>
        <translation>Dieser Track hat keine Höhenangaben.</translation>
    </message>
    <message>
        <source>Along the distance</source>
        <translation>Über die Distanz</translation>
    </message>
    <message>
        <source>Along the time</source>
        <translation>Über die Zeit</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Distance: %1 km</source>
        <translation>Distanz: %1 km</translation>
    </message>
    <message>
        <source>Elevation: %1 m</source>
        <translation>Höhe: %1 m</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Zeit: %1</translation>
    </message>
    <message>
        <source>Speed: %1 km/h</source>
        <translation>Geschwindigkeit: %1 km/h</translation>
    </message>
</context>
<context>
    <name>TLayerChooser</name>
    <message>
        <source>OpenStreetMap [world]</source>
        <translation>OpenStreetMap [Welt]</translation>
    </message>
    <message>
        <source>Karvela Slovakia</source>
        <translation>Karvela Slowakei</translation>
    </message>
    <message>
        <source>Karvela Hiking</source>
        <translation>Karvela Wandern</translation>
    </message>
    <message>
        <source>Karvela Cycle</source>
        <translation>Karvela Rad</translation>
    </message>
    <message>
        <source>Karvela Ski</source>
        <translation>Karvela Ski</translation>
    </message>
    <message>
        <source>Blank map</source>
        <translation>Leere Karte</translation>
    </message>
    <message>
        <source>KV gallery</source>
        <translation>KV-Galerie</translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation>Geocaching</translation>
    </message>
    <message>
        <source>SK Wiki</source>
        <translation>SK-Wiki</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Verkehr</translation>
    </message>
    <message>
        <source>Hike times</source>
        <translation>Wanderzeiten</translation>
    </message>
    <message>
        <source>Completeness</source>
        <translation>Vollständigkeit</translation>
    </message>
    <message>
        <source>Base layers</source>
        <translation>Grundkarten</translation>
    </message>
    <message>
        <source>Additional layers</source>
        <translation>Zusätzliche Ebenen</translation>
    </message>
</context>
<context>
    <name>TLayerFileLoader</name>
    <message>
        <source>Opening it needs about %1 MB of memory, and only %2 MB are free.</source>
        <translation>Zum Öffnen werden etwa %1 MB Speicher benötigt, frei sind nur %2 MB.</translation>
    </message>
</context>
<context>
    <name>TMapContextMenu</name>
    <message>
        <source>Center map here</source>
        <translation>Karte hier zentrieren</translation>
    </message>
    <message>
        <source>Add marker here</source>
        <translation>Markierung hier setzen</translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation>Track zeichnen</translation>
    </message>
    <message>
        <source>Start from here</source>
        <translation>Start hier</translation>
    </message>
    <message>
        <source>Add stopover</source>
        <translation>Zwischenziel hinzufügen</translation>
    </message>
    <message>
        <source>End to here</source>
        <translation>Route hierher</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Split track</source>
        <translation>Track teilen</translation>
    </message>
    <message>
        <source>Download OSM area (beta)</source>
        <translation>OSM-Bereich herunterladen (Beta)</translation>
    </message>
    <message>
        <source>OSM editor</source>
        <translation>OSM-Editor</translation>
    </message>
    <message>
        <source>Online OSM editor</source>
        <translation>Online-OSM-Editor</translation>
    </message>
    <message>
        <source>JOSM remote control</source>
        <translation>JOSM-Fernsteuerung</translation>
    </message>
    <message>
        <source>Copy Z/X/Y</source>
        <translation>Z/X/Y kopieren</translation>
    </message>
    <message>
        <source>Copy Lat/Lon</source>
        <translation>Br./Lä. kopieren</translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation>%1 kopieren</translation>
    </message>
    <message>
        <source>Download for offline use...</source>
        <translation>Für die Offline-Nutzung herunterladen...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>TMapTileLayer</name>
    <message>
        <source>The file is no MBTiles file, or it cannot be read.</source>
        <translation>Die Datei ist keine MBTiles-Datei oder kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
</context>
<context>
    <name>TMessageBar</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TOfflineProgress</name>
    <message>
        <source>Download for offline use</source>
        <translation>Download für die Offline-Nutzung</translation>
    </message>
    <message>
        <source>Tiles:</source>
        <translation>Kacheln:</translation>
    </message>
    <message>
        <source>Received:</source>
        <translation>Empfangen:</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>Datenrate:</translation>
    </message>
    <message>
        <source>Time left:</source>
        <translation>Restzeit:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1/s, %2 tiles/s</source>
        <translation>%1/s, %2 Kacheln/s</translation>
    </message>
    <message>
        <source>Cancelled. The download can be resumed at the next start.</source>
        <translation>Abgebrochen. Der Download kann beim nächsten Start fortgesetzt werden.</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Angehalten.</translation>
    </message>
</context>
<context>
    <name>TOnlineServices</name>
    <message>
        <source>Downloading OSM data...</source>
        <translation>OSM-Daten werden heruntergeladen...</translation>
    </message>
    <message>
        <source>Parsing OSM data...</source>
        <translation>OSM-Daten werden verarbeitet...</translation>
    </message>
</context>
<context>
    <name>TPositionFormatChoice</name>
    <message>
        <source>Decimal degrees</source>
        <translation>Dezimalgrad</translation>
    </message>
    <message>
        <source>Deg. min. sec.</source>
        <translation>Grad Min. Sek.</translation>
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
        <translation>EPSG-Code</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Positionen</translation>
    </message>
    <message>
        <source>EPSG code %1 names no coordinate system known here.</source>
        <translation>Der EPSG-Code %1 bezeichnet kein hier bekanntes Koordinatensystem.</translation>
    </message>
    <message>
        <source>EPSG code %1 names %2, which is not a projected system.</source>
        <translation>Der EPSG-Code %1 bezeichnet %2, kein projiziertes Koordinatensystem.</translation>
    </message>
    <message>
        <source>Unknown code</source>
        <translation>Unbekannter Code</translation>
    </message>
</context>
<context>
    <name>TTileServerNotice</name>
    <message>
        <source>The tile server cannot be reached (%1). Cached tiles are shown.</source>
        <translation>Der Kachelserver ist nicht erreichbar (%1). Kacheln aus dem Cache werden angezeigt.</translation>
    </message>
</context>
<context>
    <name>TTrackStatisticsView</name>
    <message>
        <source>Distance</source>
        <translation>Distanz</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Moving time</source>
        <translation>Bewegungszeit</translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation>Ø Geschw.</translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation>Max. Geschw.</translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation>Anstieg</translation>
    </message>
    <message>
        <source>Descent</source>
        <translation>Abstieg</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Tiefster Punkt</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Höchster Punkt</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Show or hide the track</source>
        <translation>Track ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Track %1</translation>
    </message>
</context>
<context>
    <name>TUnsavedWork</name>
    <message>
        <source>The layer &quot;%1&quot; has changes that are not saved.</source>
        <translation>Die Ebene „%1“ hat Änderungen, die nicht gespeichert sind.</translation>
    </message>
    <message>
        <source>The layers &quot;%1&quot; have changes that are not saved.</source>
        <translation>Die Ebenen „%1“ haben Änderungen, die nicht gespeichert sind.</translation>
    </message>
    <message>
        <source>Save them as GPX files?</source>
        <translation>Als GPX-Dateien speichern?</translation>
    </message>
    <message>
        <source>Save &quot;%1&quot;</source>
        <translation>„%1“ speichern</translation>
    </message>
    <message>
        <source>GPX tracklog (*.gpx)</source>
        <translation>GPX-Tracklog (*.gpx)</translation>
    </message>
</context>
</TS>
