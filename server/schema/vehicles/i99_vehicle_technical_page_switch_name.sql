-- The vehicle card reads its technical page's switch as "_vhc_visible_frames_technical". A
-- database that renamed the seeded switch (row 5307) for a while gets the name back, keeping
-- its setting; where a row of that name stands already, nothing changes.
UPDATE system_params SET code = '_vhc_visible_frames_technical'
 WHERE param_id = 5307
   AND code <> '_vhc_visible_frames_technical'
   AND code LIKE '\_vhc\_visible\_frames\_%' ESCAPE '\'
   AND NOT EXISTS (SELECT 1 FROM system_params WHERE code = '_vhc_visible_frames_technical');
