# Twelve horn blasts in the shipped Level1, each clip printed: the sequence of a run.
load Level1
frames 2
set @Bus0.kinematic true
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
set @Bus0.position [60, 2, 220]
frames 1
set @Bus0.position [60, 2, 400]
frames 1
get @HornZone0.AudioSource.clip
