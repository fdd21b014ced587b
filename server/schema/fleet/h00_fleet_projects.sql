-- A project's status: 0 hidden, 1 inactive, 2 active, 3 closed, 4 deleted. Projects the
-- fleet windows write are keyed by braced upper-case GUID texts, and a top-level one
-- names the null GUID as its parent. The demo's projects of 2025.
ALTER TABLE projects ADD COLUMN proj_status INTEGER NOT NULL DEFAULT 2;
UPDATE projects SET proj_status = 3 WHERE proj_id = 'PRJ-BEMUTATO-2024';

INSERT INTO projects (proj_id, proj_name, parent_proj_id, deleted, proj_status) VALUES
    ('{6B1E2C40-0A51-4C7E-9F10-000000000101}', 'Flotta 2025', '{00000000-0000-0000-0000-000000000000}', NULL, 2),
    ('{6B1E2C40-0A51-4C7E-9F10-000000000102}', 'Flotta 2025 - Budapest', '{6B1E2C40-0A51-4C7E-9F10-000000000101}',
     NULL, 2),
    ('{6B1E2C40-0A51-4C7E-9F10-000000000103}', 'Flotta 2025 - Győr', '{6B1E2C40-0A51-4C7E-9F10-000000000101}', NULL,
     2),
    ('{6B1E2C40-0A51-4C7E-9F10-000000000104}', 'Szervizkampány', '{00000000-0000-0000-0000-000000000000}', NULL, 2),
    ('{6B1E2C40-0A51-4C7E-9F10-000000000105}', 'Téli gumiakció 2024', '{00000000-0000-0000-0000-000000000000}', NULL,
     3);
