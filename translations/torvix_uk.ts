<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>ElevationGrid</name>
    <message>
        <source>Skipped %1: not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped %1: %2 bytes is the size of no tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped %1: not a tile name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped %1: tile %2 is already listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tile to build a grid from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tiles span %1 x %2 degrees: a grid of %3 MB is more than the %4 MB allowed; nothing is built.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for a grid of %1 MB; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 arc-seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 arc-second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read %1: %2, %3 voids</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tile could be read; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 voids filled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no valid height; its heights are 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bounds: latitude %1 to %2, longitude %3 to %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size: %1 x %2 cells, %3 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrote %1 in %2 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than %1 files chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than %1 tiles listed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such tile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileReaders</name>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file declares the text encoding &quot;%1&quot;, which this program cannot decode; its text is read as UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be opened (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file changed or could not be read while loading.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The GeoJSON file&apos;s coordinates are in another coordinate system (%1). Only longitude and latitude in WGS 84 can be read for now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a FIT file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The FIT file is damaged at byte %1: nothing after it is read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The FIT file&apos;s checksum is wrong: it may be damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The GeoJSON file nests its objects too deep to be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The GeoJSON file is damaged: %1 (at byte %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not GeoJSON: it names no GeoJSON type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a GPX document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds no waypoints, routes or tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The KMZ file is damaged: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The KML document in this KMZ file unpacks to more than %1 MB; it is not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a KMZ archive that can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The KMZ file holds no KML document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid argument to date encode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid argument to time encode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no RMC sentences, the ones that give positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none of its RMC sentences gives a valid position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicates not allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an OpenStreetMap document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has no ways, the only part of OpenStreetMap data shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBF file is damaged: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBF file uses a compression that is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBF file needs the feature &quot;%1&quot;, which is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not SHP file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shapefile is damaged: its header is incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unimplemented type. Please contact us.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shapefile is damaged: record %1 %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds no shapes with a position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 file ends early: it may be incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ends early: it may be incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds nothing this program can show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds nothing this program can show: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoadConfig</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlineServices</name>
    <message>
        <source>Zoom in: the area is too large to download (limit 0.25 square degrees).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Karvela project&apos;s search API</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela routing API</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be reached (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 answered with HTTP status %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t resolve WMS capabilities.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Search city, street, object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error when checking new version. Please, try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using the latest version of Torvix.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found new version %s. Do you want to upgrade?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveFormats</name>
    <message>
        <source>GPX tracklog (*.gpx);;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupGrid</name>
    <message>
        <source>Error loading elevation grid file %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFileDownload</name>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFraLayers</name>
    <message>
        <source>Change layer name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter new layer name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layer &quot;%1&quot; has unsaved changes. Save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile layers opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to extents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit track mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracklog distance %1 km</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening tracklogs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its tiles are for zooms %1 to %2, and the map shows zooms %3 to %4: nothing of it can be seen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All supported formats (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json *.tcx *.fit);;All files (*.*);;GPX tracklog (.gpx) (*.gpx);;Openstreetmap XML (.osm) (*.osm);;NMEA 0183 (.nmea) (*.nmea);;Shape file (.shp) (*.shp);;mbtiles fomat (*.mbtiles) (*.mbtiles);;Openstreetmap PBF (*.pbf) (*.pbf);;KML (.kml) (*.kml);;KMZ (.kmz) (*.kmz);;GeoJSON (.geojson, .json) (*.geojson *.json);;Garmin TCX (.tcx) (*.tcx);;Garmin FIT (.fit) (*.fit)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFraRoutePlanner</name>
    <message>
        <source>YOURS Motorcar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOURS Bicycle </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOURS Foot </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela Motorcar (sk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela Bicycle (sk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela Hiking (sk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela Foot (sk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta BPACK: shortest (sk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta BPACK: fastest (sk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fastest (highways)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently without stopover support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routing in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route distance %1 km and time %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFraSearch</name>
    <message>
        <source>Start routing from here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End to here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear from the map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Found %n results</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No item selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFraTracklogs</name>
    <message>
        <source>Your tracklog folder is not set! Please change it in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmAbout</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, available under the Open Database License (ODbL) at openstreetmap.org. Map tiles: the OpenStreetMap tile service (CC BY-SA) and the Karvela map project (under the project&apos;s terms of use).

Place search: Nominatim on OpenStreetMap data (ODbL) and the Karvela project&apos;s search.

Routing: YOURS (gosmore) on OpenStreetMap data (ODbL) and the Karvela project&apos;s routing.

Elevation: the elevation grid of Slovakia from the Karvela map project, under the project&apos;s terms of use.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmDownloadManager</name>
    <message>
        <source>Download manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevation matrix Slovakia (98.3 MB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded, click here for info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please contact us for other countries...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This form is accessible later via program settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files downloaded and installed. Please restart application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download server could not be reached (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded file is not an elevation grid. The file in place is kept.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Torvix by VELMORA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are outside of Slovakia.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG screenshot (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG screenshot (*.jpg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Route planner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracklogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map data © OpenStreetMap contributors, licensed under the Open Database License (ODbL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ele</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ele</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmMapObjectInfo</name>
    <message>
        <source>Node properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmOpenWMS</name>
    <message>
        <source>Open WMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WMS server URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t forget ? at end of Url.<byte value="xd"/>
<byte value="xd"/>
Currently displays first layer of WMS. Let us know if you want more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open as layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmServiceMenu</name>
    <message>
        <source>Service menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Process SQlite KV elevation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name in the elevation folder %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists in the elevation folder. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The elevation folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: give a file name only; the grid is kept in the elevation folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The grid could not be built.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the elevation grid now and at every start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the elevation grid now; the settings could not be saved to %2, so the next start does not know it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmSettings</name>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved to %1. Check that its folder can be written and the disk is not full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot store the proxy password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some settings needs restart application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User tracklogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map elevations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh older than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete older than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show crosshair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kinetic move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ascent hysteresis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only Karvela Slovakia options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefer high quality tiles (png) - slower download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use DPC - automatically synchronize all new rendered tiles (cache &amp;&amp; offline)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Car map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hiking layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DPC cache only for zoom range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest changeset no.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!! Warning !!! Use DPC only with unlimited internet connection !!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenStreetMap tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela map tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominatim search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela routing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOURS routing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenStreetMap API</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenStreetMap website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JOSM remote control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevation data downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update check</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TKxMapTrackProfile</name>
    <message>
        <source>Distance [km]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevation [m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed [km/h]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This layer has no track.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All points of this track lie on one spot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This track has no elevations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Along the distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Along the time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance: %1 km</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevation: %1 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed: %1 km/h</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLayerChooser</name>
    <message>
        <source>OpenStreetMap [world]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela Slovakia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela Hiking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela Cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Karvela Ski</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KV gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geocaching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SK Wiki</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hike times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completeness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional layers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMapContextMenu</name>
    <message>
        <source>Center map here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add marker here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start from here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add stopover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End to here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download OSM area (beta)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSM editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online OSM editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JOSM remote control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Z/X/Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Lat/Lon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMapTileLayer</name>
    <message>
        <source>The file is no MBTiles file, or it cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMessageBar</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOnlineServices</name>
    <message>
        <source>Downloading OSM data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parsing OSM data...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTileServerNotice</name>
    <message>
        <source>The tile server cannot be reached (%1). Cached tiles are shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTrackStatisticsView</name>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avg. speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ascent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TUnsavedWork</name>
    <message>
        <source>The layer &quot;%1&quot; has changes that are not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layers &quot;%1&quot; have changes that are not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save them as GPX files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPX tracklog (*.gpx)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
