# The stop card on Level1. It shows from the frame the stop controller catches the bus, its bar
# empty then and full on the very frame the controller sends the bus on; the boarding count
# follows the figures coming in at the door, the alighting count the figures sent out of it.

# --- first stop: the first figure spawns 2 s after the catch, so the bus stands 24 s ------------
load Level1
frames 2
expect @StopCard.active false
set @Bus0.position [123.5, 1.49, 108.6]
frames 1
expect @Bus0.Rigidbody.isKinematic true
expect @StopCard.active true
expect @StopCardBar.fill 0
expect @StopCardTitle.text "Doors open — boarding 0/4"
expect @StopCardSeconds.text "24 s"
frames 240
expect InBusScript.incoming [{"name": "FigureRed", "activeInHierarchy": true}]
expect @StopCardTitle.text "Doors open — boarding 1/4"
frames 300
expect InBusScript.incoming [{"name": "FigureRed", "activeInHierarchy": true}, {"name": "FigureBlue", "activeInHierarchy": true}, {"name": "FigureGreen", "activeInHierarchy": true}]
expect @StopCardTitle.text "Doors open — boarding 3/4"
frames 210
expect InBusScript.entered true          # the four walked in are gone, seated
expect @StopCardTitle.text "All aboard"
frames 600
expect @StopCardTitle.text "Doors closing"
frames 90                                # the frame before the departure
expect @Bus0.Rigidbody.isKinematic true
expect @StopCardBar.fill 0.9993 within 0.0001
frames 1                                 # the departure
expect STopPoints.currentIndex 1
expect @Bus0.Rigidbody.isKinematic false
expect @StopCardBar.fill 1
frames 1
expect @StopCard.active false

# --- second stop, 2 s later: the first stop's spawner comes round first, so a shorter stand ------
frames 120
set @Bus0.rotation [0, 180, 0]
set @Bus0.position [-123.5, 1.49, 1.4]
frames 1
expect @Bus0.Rigidbody.isKinematic true
expect @StopCardBar.fill 0
expect @StopCardSeconds.text "23 s"
frames 1377                              # the frame before the departure
expect @Bus0.Rigidbody.isKinematic true
expect @StopCardBar.fill 0.9993 within 0.0001
frames 1
expect STopPoints.currentIndex 2
expect @Bus0.Rigidbody.isKinematic false
expect @StopCardBar.fill 1

# --- the terminus: the passengers step out one by one; the card gives way to the panel ------------
load Level1
frames 2
set InBusScript.entered true
set STopPoints.currentIndex 2
set @Bus0.rotation [0, 90, 0]
set @Bus0.position [8.6, 1.49, -223.5]
frames 1
expect @StopCardTitle.text "Doors open — alighting 0/4"
run 3
expect STopPoints.passIndex 1
expect @StopCardTitle.text "Doors open — alighting 1/4"
run 5
expect STopPoints.passIndex 3
expect @StopCardTitle.text "Doors open — alighting 3/4"
run 2
expect @StopCardTitle.text "All passengers off"
run 4
expect @HUD/CompletePanel.active true
expect @Bus0.Rigidbody.isKinematic true
expect @StopCard.active false
