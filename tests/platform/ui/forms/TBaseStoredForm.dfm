object BaseStoredForm: TBaseStoredForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Base'
  object Header: TStoredBox
    Left = 0
    Top = 0
    Width = 300
    Height = 30
    Caption = 'Base header'
    OnClick = HeaderClick
  end
  object Body: TStoredBox
    Left = 0
    Top = 30
    Width = 300
    Height = 150
    Caption = 'Body'
  end
  object Marker: TStoredMarker
    Note = 'base note'
  end
end
