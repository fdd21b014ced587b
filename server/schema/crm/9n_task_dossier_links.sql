-- The demo dossiers' marketing action, equipment, design and new vehicle: the fleet
-- offer is about the Titanium X estate in stock, the warranty case about a Ceed.
UPDATE task_file SET link_action = 12, link_ncartype = 'Titanium X', link_design = '5 ajtós kombi',
       link_newcar = 'UJ-2026-0042'
 WHERE task_file_guid = '8F3A1C2E5B7D4E60A1B2C3D4E5F60718';
UPDATE task_file SET link_action = 13, link_ncartype = 'Gold', link_design = '5 ajtós ferdehátú',
       link_newcar = 'UJ-2026-0051'
 WHERE task_file_guid = '1D2C3B4A59687766554433221100FFEE';
