-- The vehicle card's technical page is switched by "_vhc_visible_frames_specifications", the
-- name the card reads; the switch seeded under another name takes it, keeping its setting.
UPDATE system_params SET code = '_vhc_visible_frames_specifications'
 WHERE code = '_vhc_visible_frames_technical'
   AND NOT EXISTS (SELECT 1 FROM system_params WHERE code = '_vhc_visible_frames_specifications');
