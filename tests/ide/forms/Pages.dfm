object PagesForm: TForm
  Left = 0
  Top = 0
  Width = 480
  Height = 360
  Caption = 'Pages'
  object Pages: TPageControl
    Left = 8
    Top = 8
    Width = 400
    Height = 280
    ActivePage = First
    TabOrder = 0
    object First: TTabSheet
      Caption = 'First'
      object FirstShape: TShape
        Left = 16
        Top = 16
        Width = 120
        Height = 80
        Brush.Color = clRed
      end
    end
    object Second: TTabSheet
      Caption = 'Second'
      object SecondShape: TShape
        Left = 16
        Top = 16
        Width = 120
        Height = 80
        Brush.Color = clLime
      end
    end
  end
end
