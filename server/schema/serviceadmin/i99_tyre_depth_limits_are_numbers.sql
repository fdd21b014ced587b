-- The tread-depth limits are millimetres the tyre storage and the tablet check compare
-- against: a number parameter, shown and edited as one. Seeded as flags, the editor showed
-- them as "Nem" and its Ok wiped the number.
UPDATE system_params SET params_type = 'N'
 WHERE code IN ('winter_tyre_depht_min', 'winter_tyre_depht_recommend',
                'spring_tyre_depht_min', 'spring_tyre_depht_recommend')
   AND params_type = 'F';
